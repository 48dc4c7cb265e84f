# The table lobby, its chat and invitations, and the table-creation popup.
vevi_add_test(frontend_lobby_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lobby_list_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lobby_actions_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/lobby_chat_test.cpp ${CMAKE_CURRENT_LIST_DIR}/create_table_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp ${CMAKE_CURRENT_LIST_DIR}/../messages/DispatchTestEnv.cpp
  LIBS client)

# The lobby against the fake game server: levels, requests and the join answer.
vevi_add_test(integration_lobby_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/../integration/lobby_flow_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
  LIBS client vevi_fakeserver)

# The demo's local table server against the client.
if(TARGET vevi_table_server_lib)
  vevi_add_test(tools_table_server_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/table_server_test.cpp ${CMAKE_CURRENT_LIST_DIR}/table_server_vevi2_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/table_server_rejoin_test.cpp ${CMAKE_CURRENT_LIST_DIR}/table_server_cards_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/table_server_wallet_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
    LIBS client vevi_fakeserver vevi_table_server_lib)
  target_compile_definitions(tools_table_server_test PRIVATE
    VEVI_TABLE_SERVER_DOCS="${PROJECT_SOURCE_DIR}/tools/table-server/docs")
endif()

# The desktop host's scripted player.
vevi_add_test(host_scripted_player_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scripted_player_test.cpp ${PROJECT_SOURCE_DIR}/host/ScriptedPlayer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
  LIBS client)
