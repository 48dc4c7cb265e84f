# Sources of Classes/games/bohn: the Bohn table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BohnJsonParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BohnGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BohnGameViewRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BohnGameViewFinish.cpp)
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/BohnRules.cpp)
