# Sources of engine/spine.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonDataCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimation.cpp
)
