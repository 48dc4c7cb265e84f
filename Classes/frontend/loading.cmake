# Loading screen, download chain and configuration documents.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoadingGameMainConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingGameDocuments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigKeys.cpp)
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigDocCheck.cpp)
