# Sources of Classes/games/vevi2: the Vevi2 table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2Data.cpp)

# The screen, seats, bets, banker and joining half; its empty stand-in
# until that half lands.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/Vevi2View.cpp)
  target_sources(client PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Vevi2View.cpp)
else()
  target_sources(client PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Vevi2StubsV1.cpp)
endif()

# ---- hand: cards, squeeze, results, payouts ----
# The round's arithmetic is pure: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/Vevi2RoundRules.cpp)
# The hand half's screen code.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewSqueeze.cpp)
