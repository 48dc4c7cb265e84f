# Sources of engine/net.

# HTTP client (libcurl).
find_package(CURL REQUIRED)
target_link_libraries(engine PUBLIC CURL::libcurl)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HttpRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpResponse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpClient.cpp
)

# socket.io client (Boost.Beast WebSocket, OpenSSL for wss).
find_package(Boost 1.70 REQUIRED)
find_package(OpenSSL REQUIRED)
target_link_libraries(engine PUBLIC Boost::boost OpenSSL::SSL OpenSSL::Crypto)
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SioProtocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SioTransport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SIOClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SIODelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocketIO.cpp
)
if(ENABLE_TSAN)
  # Asio's fenced blocks use atomic_thread_fence, which GCC warns about under
  # ThreadSanitizer; the handler queues are mutex-guarded, which it does see.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/SioTransport.cpp PROPERTIES COMPILE_OPTIONS -Wno-tsan)
endif()
