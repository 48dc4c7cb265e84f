# Sources of Classes/games/baucua: the Bau Cua table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BauCuaJsonParser.cpp)
