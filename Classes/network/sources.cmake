# Sources of Classes/network: the game-server socket, the received-packet
# handling, the login requests and the game-message hold rules.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DefaultSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketReceive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketReceiveGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginManager.cpp)
# The hold rules, the repair of game messages and their parse memory are pure.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GamePacketHold.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMessageArena.cpp)

# The client constant of the login request, checked by the game server. A
# build setting (the desktop settings file's "signid" overrides it); never
# written in the code.
set(VEVI_SIGNID "" CACHE STRING "Client constant sent as Signid in the login request")
# The client platform text of the "displayrule" request.
set(VEVI_CLIENT_OS "Android_engine" CACHE STRING "Client platform text sent after login")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/LoginManager.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "VEVI_SIGNID=\"${VEVI_SIGNID}\"")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/SocketReceive.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "VEVI_CLIENT_OS=\"${VEVI_CLIENT_OS}\"")
