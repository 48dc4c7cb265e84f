# Sources of engine/ui.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UIHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListView.cpp
)
# Value widgets, text input, the web view stand-in, pages and menus.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CheckBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Slider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemSprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuItemImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
)
