# Sources of Classes/messages.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SocketSend.cpp)

# The request JSON and the log redaction are pure: target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LogRedactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RequestJsonGames.cpp)

# The request builders and the fields common to game packets.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SocketSendLobby.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketSendGames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonGameTransportPacketWithStr.cpp)

# The login profile.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandleServicePacketLogin.cpp)

# The service reply dispatchers. Reading replies and building their records
# is pure (target rules); the handlers touch the shared records and screens.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReplyReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRecords.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandleServicePacket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRepliesAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRepliesPurchase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRepliesSocial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRepliesNumeric.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServiceRepliesMailChat.cpp)
