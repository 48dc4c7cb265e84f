# Sources of Classes/games/show: the Show table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShowJson.cpp)
