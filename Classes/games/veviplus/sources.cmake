# Sources of Classes/games/veviplus: the Vevi Plus table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusJsonParse.cpp)
