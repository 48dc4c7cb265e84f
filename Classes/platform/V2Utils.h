#pragma once
// The phone services the screens call. Most send one bridge command and
// return; the two image shares compose and save a picture first, the
// screenshot share captures the screen, and the support chat opens a link.
// Main thread only.

#include <string>
#include <vector>

class V2Utils {
public:
    static void onFacebookLogin(int kind);
    static void onPurchaseIAP(std::string productId);
    static void sendTagOneSignal(std::string key, std::string value);
    // The argument does not travel.
    static void getFriendInfo(std::string);
    static void sendShareRefrenceCode(std::string text);
    static void onFacebookShare();
    static void onFacebookFanpage();
    static void onFacebookGroup();
    static void sendLogEvent(std::vector<std::string> params);
    static void onCall(std::string phoneNumber);
    // Cancels every scheduled local notification.
    static void removeAllHandleNoti();
    static void onPushNotiLocal(std::string title, std::string text, std::string kind, std::string id, int time);
    static void getDeviceID();
    static void sendCheck2Sim();
    static void sendCheck1Sim();

    // Draws the text over the picture, saves the result as a PNG without
    // alpha in the writable folder and shares it; nothing happens when the
    // picture cannot be loaded or the file cannot be written.
    static void onShareFacebookWithData(std::string imagePath, std::string text);
    // Saves a copy of the picture the same way and shares it.
    static void onShareFacebookWithImage(std::string imagePath);
    // Captures the screen after this frame into fileName (a plain file name,
    // kept in the writable folder) and shares it; a failed capture, or a
    // name that is not a plain file name, shows "Save screenshot error!".
    static void captureScreenshot(std::string fileName);
    static void openMessageFacebookSupport();

    // The share file of this second: writable path + "img_<seconds>.png".
    static std::string shareImagePath();
    // True for a name without folders: not empty, no '/', '\\' or control
    // characters, not "." or "..".
    static bool isPlainFileName(const std::string& name);
};
