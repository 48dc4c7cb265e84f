# Sources of Classes/games/binh: the Binh table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BinhJsonParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhJackPotView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhRuleView.cpp)

# The pure hand rules: row kinds, comparison, fouls, pickers, the automatic
# arrangement and the card positions.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/BinhRules.cpp)

# The table screen (screen, arranging, reveal, settlement, restore), its
# seat view, and the pure display values of the table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BinhGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhGameViewArrange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhGameViewReveal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhGameViewSettle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhGameViewRestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhPlayerView.cpp)
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/BinhTableRules.cpp)
