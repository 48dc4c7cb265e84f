# Sources of engine/audio.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AudioEngine.cpp
)
