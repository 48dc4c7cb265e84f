# Sources of Classes/games/rummy: the Rummy table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RummyJsonParser.cpp)
