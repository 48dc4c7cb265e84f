# Sources of Classes/messages.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SocketSend.cpp)
