# Sources of Classes/platform. The pure ones go to target rules.
target_sources(rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RapidJsonConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkRule.cpp)

# RapidJsonConfig.h goes in front of every source of rules and of everything
# that links rules, ahead of any RapidJSON header: a failed RapidJSON check
# (an unchecked read of outside JSON) stops the process with a message.
target_compile_options(rules PUBLIC "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/RapidJsonConfig.h")

# First stand-ins of the Java bridge, the telemetry clients and the tracking
# messages, as far as start-up and the session record call them (added with
# the core start-up; the platform services complete them in place).
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JavaCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/V2Utils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZRPSocketIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MySocketIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tracking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackingManager.cpp)

# The Java bridge, sound, picture downloads, platform actions and the in-app
# web view.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceJNI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandlerAndroidCallC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageUrlLoaderUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebViewUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkRuleGate.cpp)

# Running-number labels, labelled menu items, the window background and the
# label form of the text cut.
target_sources(client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StringUtilLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRunningHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeBackground.cpp)
