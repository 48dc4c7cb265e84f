# The lobby's chat and rules (LobbyView.cpp and CreateTable.cpp are in sources.cmake).
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LobbyViewChat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyRules.cpp)
