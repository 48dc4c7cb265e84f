# Sources of Classes/games/vevi2: the Vevi2 table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2Data.cpp)
