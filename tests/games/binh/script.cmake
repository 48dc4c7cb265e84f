# The local table server's Binh rounds, at the wire.
if(TARGET vevi_table_server_lib)
  vevi_add_test(binh_table_server_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/binh_table_server_test.cpp
    LIBS vevi_table_server_lib)
endif()
