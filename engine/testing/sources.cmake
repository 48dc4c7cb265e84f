# Sources of engine/testing.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Driver.cpp
)
