#pragma once
// The native side of the Java bridge: commands out to the activity as JSON
// texts {"functionName":code,"params":[texts]}, and calls in from the
// activity, moved to the main thread before they touch any record.
//
// Commands go through InterfaceJNI to the activity's "callOut", or to the
// installed command sink (tests, hosts without Java). The codes are in
// JavaBridgeCodes.h.

#include <functional>
#include <string>
#include <vector>

#include "platform/JavaBridgeCodes.h"

class JavaCall {
public:
    // Builds the command text and hands it over.
    static void CallAndroid(int code, std::vector<std::string> params);
    // The command text: compact UTF-8 JSON, members "functionName" (an int)
    // then "params" (an array of strings, in order).
    static std::string buildCommand(int code, const std::vector<std::string>& params);

    // --- named commands ---
    // Facebook login; kind 0 started by the player, 1 after the server
    // refused the credential.
    static void loginFace(int kind);
    // Asks for the network state; answers the state reported before (the
    // answer to this command arrives later).
    static bool checkInternetConnection();
    static void sendTagOneSignal(std::string key, std::string value);
    static void sendShareRefrenceCode(std::string text);
    // Keeps the screen on ("1") or lets it sleep ("0").
    static void setWakeLook(bool on);
    // Asks for a rewarded video; "AllowForBgCall" is false until it closes.
    static void showVideoAd();
    static void buyIAP(std::string productId);
    static void onCall(std::string phoneNumber);
    // Asks which notification opened the app.
    static void getInfoClickNotification();
    static void verifyPhoneNumber();
    // The stored "cx" text travels, whatever text is passed.
    static void sendTypeCx(bool isCx, std::string text);

    // Entry of every call in, from any thread: copies the code and text and
    // runs the call on the main thread, in arrival order.
    static void handlerCallC(int code, std::string text);

    // True for the codes whose text carries a credential, a purchase, a gift
    // code, a push token or a phone number (logged blank).
    static bool isSecretCallCode(int code);

    using CommandSink = std::function<void(const std::string& command)>;
    // Commands go to the sink instead of the activity; nullptr undoes it.
    static void setCommandSink(CommandSink sink);

private:
    static void dispatchOnMainThread(int code, const std::string& text);
};
