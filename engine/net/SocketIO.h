#pragma once
// Opens socket.io connections and keeps track of them.
//
// connect("http://host:port", delegate) and the https, ws and wss forms; a
// path names the socket.io namespace ("http://host:port/chat" joins "/chat";
// none or "/" is the main namespace); a query is passed on in the handshake.
// The WebSocket transport is used from the start (no long-polling).
//
// wss/https verify the server's certificate and host name. caFile names a PEM
// bundle found through FileUtils (e.g. "img/cacert.pem" in the assets; an
// absolute path also works); when it is empty, missing or unreadable the
// system's certificate store is used (a missing file is logged once).
//
// All connections share one network thread, started by the first connect.
// shutdown() closes every connection at once and joins that thread (the
// closing callbacks still run on a later frame, if one comes); it also runs at
// process exit. A later connect starts a new thread.

#include <string>

namespace engine::network {

class SIOClient;
class SIODelegate;

class SocketIO {
public:
    // Never null. A bad address still gives a client, whose onError comes on
    // the next frame. The delegate may be null.
    static SIOClient* connect(const std::string& uri, SIODelegate& delegate,
                              const std::string& caFile = "");
    static SIOClient* connect(const std::string& uri, SIODelegate* delegate,
                              const std::string& caFile = "");

    static void shutdown();

    // Clients opened and not yet closed (their closing callback not yet run).
    static size_t openClientCount();

private:
    friend class SIOClient;
    friend class SIODelegate;

    static void adopt(SIOClient* client);
    // Main thread, after the closing callback: drops the registry's reference
    // (by autorelease).
    static void releaseClosed(SIOClient* client);
    static void forgetDelegate(const SIODelegate* delegate);
};

}  // namespace engine::network
