/*
 * Creates socket.io clients, starts a transport for each usable address, and holds one reference
 * to every client until its closing callback has run. connect() registers the client before
 * anything can fail, so a bad address takes the same way out as a lost connection. releaseClosed()
 * later removes the entry and gives up the reference. The list is shared between threads and
 * guarded by its own mutex.
 */
#include "engine/net/SocketIO.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/net/SIOClient.h"
#include "engine/net/SIODelegate.h"
#include "engine/net/SioProtocol.h"
#include "engine/net/SioTransport.h"

namespace engine::network {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SIOClient*> clients;
};

// Never destroyed: delegates may be destroyed at exit and still look here.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

std::string resolveCaFile(const std::string& caFile) {
    if (caFile.empty()) return "";
    std::string path = FileUtils::getInstance()->lookupFullPath(caFile);
    if (path.empty()) {
        // The key contains the file name, so each missing file is logged once. The empty path
        // returned then selects the system's certificates.
        logOnce("sio.cafile.missing." + caFile,
                "SocketIO: CA file " + caFile + " not found; using the system's certificates");
    }
    return path;
}

}  // namespace

SIOClient* SocketIO::connect(const std::string& uri, SIODelegate& delegate, const std::string& caFile) {
    return connect(uri, &delegate, caFile);
}

// The caller receives no reference of its own; the pointer is kept alive by the registry until
// releaseClosed().
SIOClient* SocketIO::connect(const std::string& uri, SIODelegate* delegate, const std::string& caFile) {
    auto* client = new SIOClient(uri, delegate);  // this reference is the registry's
    adopt(client);

    detail::SioTransportOptions options;
    std::string error;
    if (!SioProtocol::parseUrl(uri, options.url, error)) {
        engine::log("SocketIO: cannot connect: %s", error.c_str());
        client->failSoon("bad address: " + error);
        return client;
    }
    if (options.url.secure) options.caFile = resolveCaFile(caFile);
    engine::log("SocketIO: connecting to %s://%s, namespace %s", options.url.secure ? "wss" : "ws",
                options.url.endpoint().c_str(), options.url.nsp.c_str());

    auto transport = detail::startSioTransport(options, client->makeSink());
    {
        // The transport is already running on the network thread, so its sink may be called before
        // _transport is set here.
        std::lock_guard<std::mutex> lock(client->_mutex);
        client->_nsp = options.url.nsp;
        client->_transport = transport;
    }
    if (!transport) client->failSoon("could not start the connection");
    return client;
}

void SocketIO::shutdown() { detail::shutdownSioTransports(); }

size_t SocketIO::openClientCount() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.clients.size();
}

void SocketIO::adopt(SIOClient* client) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.clients.push_back(client);
}

void SocketIO::releaseClosed(SIOClient* client) {
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = std::find(r.clients.begin(), r.clients.end(), client);
        // A client no longer listed was released before; returning keeps its reference from being
        // dropped twice.
        if (it == r.clients.end()) return;
        r.clients.erase(it);
    }
    client->autorelease();
}

void SocketIO::forgetDelegate(const SIODelegate* delegate) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // The lock keeps releaseClosed() from removing a client during the loop. The mutex is not
    // recursive, so the client's forgetDelegate() must not call back into the registry.
    for (SIOClient* client : r.clients) client->forgetDelegate(delegate);
}

}  // namespace engine::network
