# Sources of Classes/ui.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiCallLog.cpp)

# Screens, frame step, watchdog and notifications: the pure rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReconnectWatchdog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotiPlanner.cpp)
