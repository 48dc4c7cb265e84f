# The login screen, the gift-code popup and the home screen.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginViewForms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameListViewOffers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameListViewNavigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OutOfMoneyDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StubsP2.cpp)
# The home screen's pure rules: game-list order, slot packing, countdown texts.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HomeRules.cpp)
