# Sources of Classes/games/slot: the slot machine table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandlerSlotData.cpp)
