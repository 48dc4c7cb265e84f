# Sources of Classes/games/boogyi: the Boogyi table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiViewSeats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiViewSort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoogyiViewResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Boogyi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandlerBoogyiData.cpp)
# The pure rules: bet slider, chips, hand kinds, card layout, timings.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/BoogyiRules.cpp)
