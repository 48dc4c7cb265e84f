#pragma once
// The calls in from the Java side that do more than set a value: the
// Facebook credential and the store purchase. Main thread only (the bridge's
// dispatcher calls them).

#include <string>

class HandlerAndroidCallC {
public:
    // Keeps the credential in the session and logs in to the current server.
    static void LoginFacebook(std::string credential);
    // Reads {"signedData":text,"signature":text} and reports the purchase to
    // the server; anything else is logged (without its content) and dropped.
    static void handleIAPRespone(std::string json);
};
