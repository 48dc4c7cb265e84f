# The login screen, the gift-code popup and the home screen.
vevi_add_test(frontend_home_rules_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_rules_test.cpp
  LIBS rules)

# The login screen against the fake game server.
vevi_add_test(frontend_login_view_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_view_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
  LIBS client vevi_fakeserver)
target_include_directories(frontend_login_view_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core)

# Game selection from the login answer to the lobby, against the fake game server.
vevi_add_test(frontend_game_select_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_select_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
  LIBS client vevi_fakeserver)
target_include_directories(frontend_game_select_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core)

# The home screen and the gift-code popup on a stepped engine.
vevi_add_test(frontend_home_screen_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/home_screen_test.cpp ${CMAKE_CURRENT_LIST_DIR}/../core/CoreTestEnv.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../messages/DispatchTestEnv.cpp
  LIBS client)
target_include_directories(frontend_home_screen_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core)
