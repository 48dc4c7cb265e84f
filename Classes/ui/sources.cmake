# Sources of Classes/ui.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiCallLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressLayer.cpp)

# Screens, frame step, watchdog and notifications: the pure rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReconnectWatchdog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalNotiPlanner.cpp)

# Avatars and the image cache, payment flows, banners.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImageCacheNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaymentRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerLayout.cpp)
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Avatar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerViewManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadedPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerAvatars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerPayment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerBanners.cpp)
