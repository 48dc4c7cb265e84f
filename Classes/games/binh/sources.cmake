# Sources of Classes/games/binh: the Binh table.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BinhJsonParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhJackPotView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BinhRuleView.cpp)
