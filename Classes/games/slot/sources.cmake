# Sources of Classes/games/slot: the slot machine table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandlerSlotData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReelCol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotViewResult.cpp)
# Bet levels, result checks, winning runs and the presentation's timing.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/rules/SlotRules.cpp)
