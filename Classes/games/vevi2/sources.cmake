# Sources of Classes/games/vevi2: the Vevi2 table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2Data.cpp)

# The screen, seats, bets, banker and joining half, its seat view and its
# pure bet rules.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2View.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewBet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewBanker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewSeats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Vevi2.cpp)
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/Vevi2BetRules.cpp)

# ---- hand: cards, squeeze, results, payouts ----
# The round's arithmetic is pure: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/Vevi2RoundRules.cpp)
# The hand half's screen code.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewSqueeze.cpp)
