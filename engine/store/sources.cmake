# Sources of engine/store.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyValueStore.cpp
)
