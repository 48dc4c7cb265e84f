# Sources of Classes/games/binh: the Binh table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BinhJsonParser.cpp)
