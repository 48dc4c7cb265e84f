target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ref.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
)
