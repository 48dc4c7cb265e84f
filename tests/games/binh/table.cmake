# The Binh table screen on a stepped engine: the screen, the countdowns and
# the deal, arranging by touch and buttons, the marks, the reveal, the
# scoops and money, the seat view and the dispatcher with the restore.
vevi_add_test(binh_table_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../../core/CoreTestEnv.cpp ${CMAKE_CURRENT_LIST_DIR}/../../messages/DispatchTestEnv.cpp
          ${CMAKE_CURRENT_LIST_DIR}/binh_screen_test.cpp ${CMAKE_CURRENT_LIST_DIR}/binh_touch_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/binh_reveal_test.cpp ${CMAKE_CURRENT_LIST_DIR}/binh_restore_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/binh_seat_view_test.cpp ${CMAKE_CURRENT_LIST_DIR}/binh_interrupt_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/binh_round_steps_test.cpp
  LIBS client)
target_include_directories(binh_table_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
# The table's display values, on rules alone.
vevi_add_test(binh_table_rules_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/binh_table_rules_test.cpp
  LIBS rules)
