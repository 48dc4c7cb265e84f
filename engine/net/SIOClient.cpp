/*
 * Turns transport events into callbacks on the main thread, while other threads may emit,
 * disconnect or change handlers. An event enters through a sink from makeSink, waits in the
 * main-thread queue and reaches deliver, which checks it against _state, advances that state and
 * calls the handlers and the delegate. _mutex guards the fields that change, but is released
 * before a callback, send, close or abort runs, so those can call back into the client. A callback
 * may therefore change the state, and the connect and event paths read it again before going on.
 */
#include "engine/net/SIOClient.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/SIODelegate.h"
#include "engine/net/SioProtocol.h"
#include "engine/net/SioTransport.h"
#include "engine/net/SocketIO.h"

namespace engine::network {

namespace detail {
// Shared by the client and the work it posts to the main thread; owner is
// read and cleared on the main thread only.
struct SioClientLink {
    SIOClient* owner = nullptr;
};
}  // namespace detail

SIOClient::SIOClient(const std::string& uri, SIODelegate* delegate)
    : _uri(uri), _delegate(delegate), _link(std::make_shared<detail::SioClientLink>()) {
    _link->owner = this;
}

SIOClient::~SIOClient() {
    // Events still queued hold the link, not the client, so clearing owner first makes them do
    // nothing when they run later.
    _link->owner = nullptr;
    std::shared_ptr<detail::SioTransport> transport;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapped out under the lock so that abort() runs without holding it.
        transport.swap(_transport);
    }
    if (transport) transport->abort();
}

// The sink captures only the link, so it neither keeps the client alive nor touches it on the
// calling thread. The event is copied into the posted work, as the original may be gone by then.
std::function<void(const detail::SioEvent&)> SIOClient::makeSink() {
    auto link = _link;
    return [link](const detail::SioEvent& event) {
        MainThreadQueue::getInstance().post([link, event] {
            if (link->owner) link->owner->deliver(event);
        });
    };
}

// Goes through the same queue as a transport failure, so the error is not reported inside the call
// that caused it.
void SIOClient::failSoon(const std::string& reason) {
    detail::SioEvent event;
    event.kind = detail::SioEvent::FAILED;
    event.text = reason;
    makeSink()(event);
}

void SIOClient::on(const std::string& eventName, EventCallback callback) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (callback) {
        _handlers[eventName] = std::move(callback);
    } else {
        _handlers.erase(eventName);
    }
}

void SIOClient::emit(const std::string& eventName, const std::string& text) {
    if (eventName.empty() || SioProtocol::isReservedEventName(eventName)) {
        engine::log("SocketIO: emit refused: the event name '%s' is empty or reserved", eventName.c_str());
        return;
    }
    // This copy keeps the transport alive after the lock is released, even if deliver resets
    // _transport meanwhile.
    std::shared_ptr<detail::SioTransport> transport;
    std::string nsp;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_state == State::CONNECTING || _state == State::CONNECTED) transport = _transport;
        nsp = _nsp;
        if (!transport) {
            if (!_loggedEmitDropped) engine::log("SocketIO: emit of '%s' dropped: the client is closed", eventName.c_str());
            _loggedEmitDropped = true;
            return;
        }
    }
    transport->send(SioProtocol::encodeEvent(nsp, eventName, text));
}

void SIOClient::disconnect() {
    std::shared_ptr<detail::SioTransport> transport;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_state != State::CONNECTING && _state != State::CONNECTED) return;
        // Set before close() so that events already queued meet CLOSING in deliver and are
        // skipped.
        _state = State::CLOSING;
        transport = _transport;
    }
    // Without a transport a failure is already on its way; it ends as onClose.
    if (transport) transport->close();
}

void SIOClient::setTag(const std::string& tag) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tag = tag;
}

std::string SIOClient::getTag() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tag;
}

SIOClient::State SIOClient::getState() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

SIODelegate* SIOClient::getDelegate() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _delegate;
}

void SIOClient::forgetDelegate(const SIODelegate* delegate) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_delegate == delegate) _delegate = nullptr;
}

// Returns a copy, so a handler can replace or remove itself through on() while it runs, without
// deadlock on _mutex.
SIOClient::EventCallback SIOClient::handlerFor(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _handlers.find(name);
    return it == _handlers.end() ? EventCallback() : it->second;
}

void SIOClient::runEvent(const std::string& name, const std::string& data) {
    if (EventCallback handler = handlerFor(name)) handler(this, data);
    // The handler may have called disconnect(); the catch-all hook must then stay silent.
    if (getState() != State::CONNECTED) return;
    if (SIODelegate* delegate = getDelegate()) delegate->fireEventToScript(this, name, data);
}

void SIOClient::deliver(const detail::SioEvent& event) {
    // A callback may release the caller's reference; finish this call first.
    RefPtr<SIOClient> keep(this);
    const State state = getState();
    if (state == State::CLOSED) return;

    switch (event.kind) {
    case detail::SioEvent::CONNECTED: {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Checked again under the lock, since another thread may have called disconnect()
            // after the read above and CLOSING must not be overwritten.
            if (_state != State::CONNECTING) return;
            _state = State::CONNECTED;
        }
        if (SIODelegate* delegate = getDelegate()) delegate->onConnect(this);
        if (getState() == State::CONNECTED) runEvent("connect", "");
        return;
    }
    case detail::SioEvent::EVENT:
        if (state != State::CONNECTED) return;
        if (event.name == "message") {
            if (SIODelegate* delegate = getDelegate()) delegate->onMessage(this, event.text);
            if (getState() != State::CONNECTED) return;
        }
        runEvent(event.name, event.text);
        return;
    case detail::SioEvent::SERVER_DISCONNECT: {
        if (state != State::CONNECTED) return;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // From here emit drops its text and disconnect() does nothing; the later CLOSED or
            // FAILED event ends in onClose.
            _state = State::CLOSING;
        }
        if (EventCallback handler = handlerFor("disconnect")) handler(this, "");
        if (SIODelegate* delegate = getDelegate()) delegate->fireEventToScript(this, "disconnect", "");
        return;
    }
    case detail::SioEvent::CLOSED:
    case detail::SioEvent::FAILED: {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _state = State::CLOSED;
        }
        // A failure after disconnect() is still the close that was asked for.
        const bool error = event.kind == detail::SioEvent::FAILED && state != State::CLOSING;
        if (SIODelegate* delegate = getDelegate()) {
            if (error) {
                delegate->onError(this, event.text);
            } else {
                delegate->onClose(this);
            }
        }
        // Handlers are moved out and destroyed after the lock is released, because destroying what
        // they captured may run code that calls this client.
        std::map<std::string, EventCallback> handlers;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _delegate = nullptr;
            handlers.swap(_handlers);
            _transport.reset();
        }
        SocketIO::releaseClosed(this);
        return;
    }
    }
}

}  // namespace engine::network
