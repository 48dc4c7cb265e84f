#include "platform/ZRPSocketIO.h"

ZRPSocketIO* ZRPSocketIO::getInstance() {
    static ZRPSocketIO* instance = new ZRPSocketIO();
    return instance;
}

void ZRPSocketIO::startSIO() {}

void ZRPSocketIO::emitUpdateInfo() {}

void ZRPSocketIO::emitSIOWithValue(const rapidjson::Value&, std::string, bool) {}
