# Sources of engine/input.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Touch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventListenerTouchOneByOne.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventListenerKeyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventListenerCustom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventDispatcher.cpp
)
