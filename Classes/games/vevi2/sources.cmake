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

# The hand half (cards, squeeze, results, payouts); its empty stand-in
# until that half lands.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewRound.cpp)
  target_sources(client PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Vevi2ViewRound.cpp)
else()
  target_sources(client PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Vevi2StubsV2.cpp)
endif()
