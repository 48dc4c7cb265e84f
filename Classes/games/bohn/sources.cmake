# Sources of Classes/games/bohn: the Bohn table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BohnJsonParser.cpp)
