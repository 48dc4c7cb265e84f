# Sources of Classes/games/boogyi: the Boogyi table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandlerBoogyiData.cpp)
