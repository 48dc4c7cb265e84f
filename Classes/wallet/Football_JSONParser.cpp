#include "wallet/Football_JSONParser.h"

int Football_JSONParser::seenCount = 0;

void Football_JSONParser::handleFootballData(const rapidjson::Value&) { ++seenCount; }
