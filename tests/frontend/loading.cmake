# The loading screen's answer checks (pure).
vevi_add_test(frontend_config_check_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_check_test.cpp
  LIBS rules)

# The configuration download chain, the main configuration and the side
# documents against the HTTP fixture server, on a stepped engine.
vevi_add_test(frontend_loading_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp ${CMAKE_CURRENT_LIST_DIR}/../messages/DispatchTestEnv.cpp
          ${CMAKE_CURRENT_LIST_DIR}/loading_chain_test.cpp ${CMAKE_CURRENT_LIST_DIR}/main_config_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/documents_test.cpp
  LIBS client vevi_httpfixture)

# The client's start through the whole chain to the login screen.
vevi_add_test(integration_config_chain_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp ${CMAKE_CURRENT_LIST_DIR}/../messages/DispatchTestEnv.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../integration/config_chain_flow_test.cpp
  LIBS client vevi_httpfixture)
target_include_directories(integration_config_chain_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
