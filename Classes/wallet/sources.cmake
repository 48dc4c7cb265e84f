# Sources of Classes/wallet.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WalletRules.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NTView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KetView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DTView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Football_JSONParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FootballView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalletPictures.cpp)
