# Sources of Classes/games/baucua: the Bau Cua dice table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BauCuaJsonParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BauCuaPlayerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BauCuaView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryDice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeMucCuoc.cpp)
# Gates, winning gates, bet lists, chips and the countdown.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/BauCuaRules.cpp)
