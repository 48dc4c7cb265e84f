# Sources of Classes/progress.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProfileView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeChipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopgameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RankGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyBonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedBackView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InviteFriend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfferView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HelpVip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressUi.cpp)
# The reward popups' pure rules: calendar days, free-reward kinds, countdowns.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProgressRules.cpp)
