/*
 * Gives the optional callbacks empty bodies and has a dying delegate detached through SocketIO, so
 * clients stop calling it.
 */
#include "engine/net/SIODelegate.h"

#include "engine/net/SocketIO.h"

namespace engine::network {

SIODelegate::~SIODelegate() { SocketIO::forgetDelegate(this); }

void SIODelegate::onConnect(SIOClient*) {}

void SIODelegate::onMessage(SIOClient*, const std::string&) {}

void SIODelegate::fireEventToScript(SIOClient*, const std::string&, const std::string&) {}

}  // namespace engine::network
