#pragma once
// What a socket.io client tells its owner. Every call is made on the main
// thread, from the Director frame's main-thread queue.
//
// Per client: onConnect once the namespace accepts it; then its events; then
// exactly one of onClose (the connection ended in order: disconnect(), the
// server's disconnect, a closed socket) or onError (it could not open, or it
// broke: a network error, a ping time-out). Nothing is called after that.
//
// fireEventToScript is the catch-all hook: it runs for "connect" (data ""),
// for every event received (after the event's own handler) and for the
// server's "disconnect" (data "").
//
// Destroying a delegate detaches it from every client that still names it, so
// a client never calls a delegate that is gone.

#include <string>

namespace engine::network {

class SIOClient;

class SIODelegate {
public:
    virtual ~SIODelegate();

    virtual void onConnect(SIOClient* client);
    // Data of the event named "message" (what a server's send() emits).
    virtual void onMessage(SIOClient* client, const std::string& data);
    virtual void onClose(SIOClient* client) = 0;
    virtual void onError(SIOClient* client, const std::string& data) = 0;
    virtual void fireEventToScript(SIOClient* client, const std::string& eventName, const std::string& data);

protected:
    SIODelegate() = default;
    SIODelegate(const SIODelegate&) = default;
    SIODelegate& operator=(const SIODelegate&) = default;
};

}  // namespace engine::network
