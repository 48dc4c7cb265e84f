# Sources of Classes/games/show: the Show table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShowJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeBet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowViewSwap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowViewFinish.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerView_Show.cpp)
# The pure numbers of the betting panel and the end of game.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/ShowRules.cpp)
