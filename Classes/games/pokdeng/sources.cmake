# Sources of Classes/games/pokdeng: the Pokdeng table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandlerPokdengData.cpp)
