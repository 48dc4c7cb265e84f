# Sources of Classes/games/pokdeng: the Pokdeng table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandlerPokdengData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PokdengView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PokdengViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PokdengViewResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Pokdeng.cpp)
# The pure score, deal and bet rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/PokdengRules.cpp)
