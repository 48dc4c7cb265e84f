#pragma once
// Thin wrappers the screens call for phone services.

class V2Utils {
public:
    // Cancels every scheduled local notification.
    static void removeAllHandleNoti();
};
