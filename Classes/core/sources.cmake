# Sources of Classes/core. The pure ones (no engine) go to target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResourcePaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DelayEvtQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewId.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltinConfig.cpp)

target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameConfigManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePlayManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataPopupManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CredentialStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeEntry.cpp)

# Credentials at rest are sealed with libsodium.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(client PUBLIC PkgConfig::SODIUM)
