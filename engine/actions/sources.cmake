# Sources of engine/actions.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionInterval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionInstant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionComposite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionEase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Easing.cpp
)
# Progress timer and frame animation actions.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressFromTo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animate.cpp
)
