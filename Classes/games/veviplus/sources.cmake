# Sources of Classes/games/veviplus: the Vevi Plus table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusJsonParse.cpp)

# The screen, bet bar, countdowns, rule panel and chips; the seat view; the
# pure score and bet rules.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewBet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewChips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusPlayerView.cpp)
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/VeviPlusRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/VeviPlusBetRules.cpp)

# ---- round, squeeze, results ----
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewSqueeze.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeviPlusGameViewResult.cpp)
# The round half's own extra sources (its pure rules), when present.
include(${CMAKE_CURRENT_LIST_DIR}/round.cmake OPTIONAL)
