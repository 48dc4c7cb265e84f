# Sources of Classes/table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoUserView.cpp)

# The hand and meld rules and the seat mapping are pure: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/CardValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/HandRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/MeldRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/SeatMapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/SeatLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rules/SqueezeRules.cpp)

# The hand and meld rules on the cards of a table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogicManager.cpp)

# Table chat, quick chat, the player info popup, emotes and thrown items.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/EmoteCodes.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChatText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuickChat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewChat.cpp)

# The table screen's events, leaving and menus, and the shared event router.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewLeave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoundSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HouseDealerRound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMessage.cpp)

# Cards, chips, the bet box, the seat view, the counters, win effects and tips.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Chip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxBetMoney.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BetRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChipFlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameViewChips.cpp)

# The card squeeze of the Vevi tables.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CardSqueeze.cpp)

# The one rule of moves, turns, round starts and results for every table.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/TableMoves.cpp)
