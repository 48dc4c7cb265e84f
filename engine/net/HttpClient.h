#pragma once
// The app's one HTTP client, on libcurl (namespace engine::network).
//
// send() queues a request from any thread. One worker thread runs up to
// MAX_PARALLEL_TRANSFERS transfers at a time and hands each answer to the
// main-thread queue as it completes, so callbacks run in step 1 of the
// Director's frame, in completion order, exactly once per send. Bulk
// requests (pictures) take at most MAX_BULK_TRANSFERS of those slots, so
// slow pictures never hold back the others.
//
// Every transfer:
// - speaks http or https only, redirects included (followed up to
//   MAX_REDIRECTS); any other scheme fails without a connection, and a
//   transfer that starts over https follows redirects over https only;
// - waits at most the connect time-out for the connection (TCP and TLS
//   handshake), at most the read time-out while it moves less than
//   LOW_SPEED_BYTES a second once connected, and at most the total time-out
//   in all; each is whole seconds (at least 1) taken when it is sent;
// - verifies TLS peers (certificate chain and host name) against the CA file
//   of setSSLVerification(), or the system store when none is set;
// - fails when the body grows past getMaxResponseSize() (default 32 MiB) or
//   the headers past MAX_HEADER_BYTES, so a hostile server cannot exhaust
//   memory;
// - ignores proxies from the environment.
// Each failure is logged in one line with the URL's scheme, host and path,
// never its query, which may carry session values.
//
// References: the client retains the request on the main thread and releases
// it there after its callback. Reference counts are not atomic, so send()
// from another thread moves itself to the main-thread queue (the transfer
// starts in the next frame's step 1); such a thread sends a request it made
// with `new` and hands its own reference back to the main thread (post its
// release to MainThreadQueue after send) instead of releasing it itself.
//
// destroyInstance() (main thread) stops the worker, aborts the transfers in
// flight and drops every request not yet answered, without calling their
// callbacks. At process exit the worker is stopped and joined; requests are
// left alone then.

#include <cstddef>
#include <memory>
#include <string>

namespace engine::network {

class HttpRequest;

class HttpClient {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 30;
    static constexpr int DEFAULT_READ_TIMEOUT = 60;
    static constexpr size_t DEFAULT_MAX_RESPONSE_SIZE = size_t(32) << 20;
    static constexpr size_t MAX_HEADER_BYTES = size_t(256) << 10;
    static constexpr int MAX_REDIRECTS = 5;
    static constexpr int DEFAULT_TOTAL_TIMEOUT = 120;
    static constexpr long LOW_SPEED_BYTES = 64;
    static constexpr int MAX_PARALLEL_TRANSFERS = 8;
    static constexpr int MAX_BULK_TRANSFERS = 4;

    // Created (and its worker started) on first use; safe from any thread.
    static HttpClient* getInstance();
    static void destroyInstance();

    // Queues the request; a null request is ignored. The answer always comes
    // back through the request's callback, failures included. From another
    // thread the send moves to the main thread (the caller keeps its
    // reference and releases it there, after the send); it counts as pending
    // until then, and is dropped without an answer if this client is
    // destroyed first or the main-thread queue is cleared.
    void send(HttpRequest* request);

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    void setTimeoutForTotal(int seconds);
    int getTimeoutForTotal() const;

    // Verifies TLS peers against this CA bundle, looked up through FileUtils
    // (e.g. "img/cacert.pem"). When it is not found (logged once) or the
    // name is empty, the system store is used. Peers are verified either way.
    void setSSLVerification(const std::string& caFile);
    // The resolved CA file; "" while the system store is used.
    std::string getSSLVerification() const;

    // Values of 0 mean the default.
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    // Requests sent whose callbacks have not run yet (or were dropped).
    size_t getPendingCount() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    class Impl;
    struct ExitGuard;

    HttpClient();
    ~HttpClient();

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::network
