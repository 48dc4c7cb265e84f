# Sources of Classes/network: the game-server socket and the received-packet handling.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DefaultSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketReceive.cpp)
