# Sources of Classes/social.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandleParseNoti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandlePushNoti.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatWorldView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatFriendView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FriendsProfileView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InvitePlayerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotiView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialWidgets.cpp

  ${CMAKE_CURRENT_LIST_DIR}/SendGift.cpp)
