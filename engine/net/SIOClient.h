#pragma once
// One socket.io connection (Socket.IO v4 over Engine.IO v4 on a WebSocket),
// made by SocketIO::connect.
//
// Callbacks (the delegate's and those given to on()) run on the main thread,
// when the Director frame runs its main-thread queue; never from the network
// thread. The client never reconnects by itself.
//
// Lifetime: SocketIO keeps one reference to the client from connect until its
// closing callback (onClose or onError) has run, then autoreleases it, so the
// pointer stays valid to the end of that frame. Retain it to keep it longer; a
// closed client's operations do nothing.
//
// emit(name, text) puts the frame 42["name",<argument>] on the wire (namespace
// "/"; 42/nsp,[...] otherwise): the argument is the text itself when the text
// is one JSON object or array, else the text as one JSON string. An event
// received hands its callbacks its first argument: a string's content, any
// other value's JSON text as the server wrote it, "" when there is none.
// (SioProtocol.h has the details.)
//
// Thread-safe: any thread may call on(), emit(), disconnect() and the tag and
// state getters; the delegate is called on the main thread only.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"

namespace engine::network {

class SIODelegate;
class SocketIO;

namespace detail {
class SioTransport;
struct SioEvent;
struct SioClientLink;
}  // namespace detail

class SIOClient : public Ref {
public:
    using EventCallback = std::function<void(SIOClient* client, const std::string& data)>;

    enum class State {
        CONNECTING,  // until the connect callbacks run
        CONNECTED,
        CLOSING,     // disconnect() was called; the closing callback is due
        CLOSED,      // the closing callback has run
    };

    ~SIOClient() override;

    // Binds a handler to an event name, replacing any earlier one; an empty
    // callback removes it. "connect" runs after onConnect (data ""), and
    // "disconnect" when the server disconnects the client (data "").
    void on(const std::string& eventName, EventCallback callback);

    // Sends an event. Emits made while connecting go out, in order, once
    // connected; after disconnect() or the close they are dropped (logged
    // once). Empty and reserved names ("connect", "disconnect", ...) are
    // refused (logged).
    void emit(const std::string& eventName, const std::string& text);

    // Closes the connection in order; onClose follows on a later frame. No
    // event callback runs after this call, even one already queued. Safe from
    // inside any callback; a second call does nothing.
    void disconnect();

    void setTag(const std::string& tag);
    std::string getTag() const;

    // The address given to connect.
    const std::string& getUri() const { return _uri; }
    // As seen on the main thread: CONNECTED from the frame that ran onConnect.
    State getState() const;
    bool isConnected() const { return getState() == State::CONNECTED; }
    SIODelegate* getDelegate() const;

private:
    friend class SocketIO;

    SIOClient(const std::string& uri, SIODelegate* delegate);
    // What the transport reports, posted to the main thread for this client.
    std::function<void(const detail::SioEvent&)> makeSink();
    // Reports a failure on the next frame (no transport could start).
    void failSoon(const std::string& reason);
    // Main thread: one transport event, turned into callbacks.
    void deliver(const detail::SioEvent& event);
    void runEvent(const std::string& name, const std::string& data);
    EventCallback handlerFor(const std::string& name) const;
    void forgetDelegate(const SIODelegate* delegate);

    const std::string _uri;
    mutable std::mutex _mutex;
    SIODelegate* _delegate;
    std::map<std::string, EventCallback> _handlers;
    std::string _tag;
    std::string _nsp = "/";
    State _state = State::CONNECTING;
    std::shared_ptr<detail::SioTransport> _transport;
    std::shared_ptr<detail::SioClientLink> _link;
    bool _loggedEmitDropped = false;
};

}  // namespace engine::network
