# Sources of Classes/games/vevi2: the Vevi2 table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Vevi2Data.cpp)

# ---- hand: cards, squeeze, results, payouts ----
# The round's arithmetic is pure: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/Vevi2RoundRules.cpp)
