#pragma once
// Internal to engine/net: one socket.io connection on the network thread.
//
// All connections share one I/O thread, started by the first connection and
// joined by shutdownSioTransports() (also at process exit). A transport speaks
// Engine.IO v4 over a WebSocket (TLS for wss), answers pings, watches for a
// missing ping, joins its namespace and reports what happens through its sink,
// on the I/O thread. Its methods may be called from any thread; they hand the
// work to the I/O thread.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/SioProtocol.h"

namespace engine::network::detail {

struct SioEvent {
    enum Kind {
        CONNECTED,          // the namespace accepted the client
        EVENT,              // name + data text
        SERVER_DISCONNECT,  // the server's socket.io disconnect packet; CLOSED follows
        CLOSED,             // the connection ended in order (either side)
        FAILED,             // it could not open or broke; text says why
    };
    Kind kind = CLOSED;
    std::string name;
    std::string text;
};

// Called on the I/O thread; exactly one CLOSED or FAILED ends the sequence.
using SioEventSink = std::function<void(const SioEvent&)>;

class SioTransport {
public:
    virtual ~SioTransport() = default;
    // A whole Engine.IO event frame. Frames sent before the namespace is
    // joined wait and go out, in order, right after it (at most a fixed
    // number; the overflow is dropped and logged once). A frame longer than
    // the server's announced maxPayload is dropped (logged once).
    virtual void send(std::string frame) = 0;
    // Orderly close: socket.io disconnect, WebSocket close, bounded in time.
    // Reports CLOSED.
    virtual void close() = 0;
    // Drops the connection at once. Reports CLOSED.
    virtual void abort() = 0;
};

struct SioTransportOptions {
    SioUrl url;
    std::string caFile;  // full path of a PEM bundle; empty: the system's
    int connectTimeoutMs = 20000;
    int closeTimeoutMs = 3000;
};

std::shared_ptr<SioTransport> startSioTransport(const SioTransportOptions& options, SioEventSink sink);

// Aborts every transport and joins the I/O thread; a later start begins a new
// one. Each transport still reports CLOSED through its sink.
void shutdownSioTransports();

}  // namespace engine::network::detail
