# The Binh hand rules, on rules alone.
vevi_add_test(binh_rules_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/binh_rules_test.cpp ${CMAKE_CURRENT_LIST_DIR}/binh_arrange_test.cpp
  LIBS rules)
target_include_directories(binh_rules_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
