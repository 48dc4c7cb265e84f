# Sources of Classes/frontend.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoadingGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameListView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LobbyView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CreateTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JoinTable.cpp)
foreach(part loading home lobby)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake OPTIONAL)
endforeach()
