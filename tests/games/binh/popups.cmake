# The Binh jackpot and rule popups on a stepped engine.
vevi_add_test(binh_popups_test
  SOURCES ${PROJECT_SOURCE_DIR}/tests/core/CoreTestEnv.cpp ${PROJECT_SOURCE_DIR}/tests/messages/DispatchTestEnv.cpp
          ${CMAKE_CURRENT_LIST_DIR}/binh_popups_test.cpp
  LIBS client)
