# Sources of Classes/wallet.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NTView.cpp)
