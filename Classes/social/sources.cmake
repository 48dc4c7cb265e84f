# Sources of Classes/social.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HandleParseNoti.cpp)
