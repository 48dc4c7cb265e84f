# Sources of Classes/table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoUserView.cpp)
