#include "platform/V2Utils.h"

#include "platform/JavaCall.h"

void V2Utils::removeAllHandleNoti() { JavaCall::CallAndroid(567, {}); }
