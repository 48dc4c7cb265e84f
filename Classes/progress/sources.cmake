# Sources of Classes/progress.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfileView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeChipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopgameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyBonus.cpp)
