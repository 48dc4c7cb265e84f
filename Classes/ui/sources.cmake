# Sources of Classes/ui.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiCallLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressLayer.cpp)
