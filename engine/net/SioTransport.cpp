// The socket.io connections on the network thread: Boost.Beast WebSocket over
// TCP or TLS (OpenSSL), Engine.IO v4 framing, pings and time-outs. All of
// Beast's templates live in this file.

#include "engine/net/SioTransport.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine::network::detail {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using boost::system::error_code;
using Millis = std::chrono::milliseconds;

using PlainWs = websocket::stream<beast::tcp_stream>;
using TlsWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// An emit made before the namespace is joined is held only while fewer than this many wait. The
// queue limit below is twice as large (2000), so flushing a full backlog of 1000 still leaves room
// for later frames.
constexpr size_t kMaxPendingFrames = 1000;
// The most frames and bytes that may wait for the socket once connected
// (beyond the emits held while connecting). The kernel's buffers take a few
// megabytes first, so a backlog past these means the peer has stopped
// reading: the connection is given up, not grown.
constexpr size_t kMaxQueuedWrites = 2 * kMaxPendingFrames;
// 8,388,608 bytes. The frame being written counts too, because it stays in _writes until onWrite()
// runs.
constexpr size_t kMaxQueuedBytes = 8u * 1024u * 1024u;
// Limits one incoming message; Beast fails the read of a longer one, and onRead() then ends the
// connection.
constexpr size_t kMaxMessageBytes = 16u * 1024u * 1024u;
constexpr size_t kMaxLoggedText = 200;

// Keeps server text from flooding the log: 200 bytes pass unchanged, while 201 become the first
// 200 plus "...".
std::string clip(const std::string& text) {
    return text.size() <= kMaxLoggedText ? text : text.substr(0, kMaxLoggedText) + "...";
}

// The one network thread. The io_context is never destroyed, so a transport
// still held somewhere at exit can always close its sockets.
class IoService {
public:
    static IoService& instance() {
        static IoService service;
        return service;
    }

    net::io_context& io() { return *_io; }

    // Expects start() to have been called already: its handler waits in the io_context until a
    // thread runs it, so the order of posting and thread creation does not matter.
    void adopt(const std::shared_ptr<SioTransport>& transport) {
        std::lock_guard<std::mutex> lock(_mutex);
        _live.erase(std::remove_if(_live.begin(), _live.end(),
                                   [](const std::weak_ptr<SioTransport>& w) { return w.expired(); }),
                    _live.end());
        _live.push_back(transport);
        if (!_thread.joinable()) {
            {
                // After a shutdown _done is still true from the previous thread. Left so, the next
                // shutdown() would skip its bounded wait and go straight to join().
                std::lock_guard<std::mutex> doneLock(_doneMutex);
                _done = false;
            }
            // Must exist before the thread starts, or run() would return as soon as no connection
            // had work outstanding.
            _guard.emplace(net::make_work_guard(*_io));
            _thread = std::thread([this] { run(); });
        }
    }

    void shutdown() {
        // Held until the thread is joined, so adopt() on another thread cannot start a new one
        // halfway through.
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& weak : _live) {
            if (auto transport = weak.lock()) transport->abort();
        }
        _live.clear();
        // Released only after the aborts are posted. From here run() returns once it has no work
        // left, so an earlier reset could end the thread before the aborts ran.
        _guard.reset();
        if (_thread.joinable()) {
            // Aborted sockets finish at once; a name lookup cannot be
            // cancelled, so a slow one is cut off after a bounded wait (its
            // handler then runs, as a no-op, on the next thread).
            std::unique_lock<std::mutex> doneLock(_doneMutex);
            if (!_doneCv.wait_for(doneLock, std::chrono::seconds(2), [this] { return _done; })) _io->stop();
            // The network thread needs this mutex to set _done, so joining while holding it could
            // deadlock.
            doneLock.unlock();
            _thread.join();
        }
        // A context that ran out of work or was stopped makes run() return at once until it is
        // restarted; without this the next thread would end immediately.
        _io->restart();
    }

    ~IoService() { shutdown(); }

private:
    IoService() : _io(new net::io_context(1)) {
        // Both outlive this object: its destructor may still log and post.
        LogSink::getInstance();
        MainThreadQueue::getInstance();
    }

    // An exception thrown by a handler, the sink included, leaves io_context::run(). Asio allows
    // calling it again without a restart, so the loop carries on with the remaining handlers and
    // ends only on a normal return.
    void run() {
        for (bool again = true; again;) {
            again = false;
            try {
                _io->run();
            } catch (const std::exception& e) {
                engine::log("SocketIO: network thread caught: %s", e.what());
                again = true;
            } catch (...) {
                engine::log("SocketIO: network thread caught an unknown exception");
                again = true;
            }
        }
        {
            std::lock_guard<std::mutex> doneLock(_doneMutex);
            _done = true;
        }
        _doneCv.notify_all();
    }

    std::mutex _mutex;
    net::io_context* _io;
    std::optional<net::executor_work_guard<net::io_context::executor_type>> _guard;
    std::thread _thread;
    // Weak, so the list does not keep a connection alive; a session lives through its owner and
    // the handlers that captured it.
    std::vector<std::weak_ptr<SioTransport>> _live;
    // Separate from _mutex, which shutdown() holds while it waits for the network thread to set
    // _done.
    std::mutex _doneMutex;
    std::condition_variable _doneCv;
    bool _done = false;
};

// Only the TLS form dereferences tls; the plain one may be given null.
template <class Ws>
Ws makeStream(net::io_context& io, ssl::context* tls) {
    if constexpr (std::is_same_v<Ws, TlsWs>) {
        return Ws(io, *tls);
    } else {
        (void)tls;
        return Ws(io);
    }
}

// One connection as a chain of asynchronous steps, each started by the handler of the one before.
// Public calls only post work, and a single thread runs the context, so handlers never overlap and
// the fields need no lock. Handlers capture a shared_ptr to the session, which therefore has to be
// created by make_shared.
template <class Ws>
class Session final : public SioTransport, public std::enable_shared_from_this<Session<Ws>> {
public:
    static constexpr bool kTls = std::is_same_v<Ws, TlsWs>;

    // _ws is built from the member _tls, not from the moved-out parameter, so this relies on _tls
    // being declared first.
    Session(net::io_context& io, SioTransportOptions options, SioEventSink sink,
            std::unique_ptr<ssl::context> tls)
        : _io(io),
          _options(std::move(options)),
          _sink(std::move(sink)),
          _tls(std::move(tls)),
          _resolver(io),
          _ws(makeStream<Ws>(io, _tls.get())),
          _pingTimer(io),
          _connectTimer(io),
          _closeTimer(io) {}

    void start() {
        post([](Session& s) { s.doStart(); });
    }

    // Does not go through post(), which copies its functor; here the frame is moved all the way
    // into doSend().
    void send(std::string frame) override {
        auto self = this->shared_from_this();
        net::post(_io, [self, frame = std::move(frame)]() mutable { self->doSend(std::move(frame)); });
    }

    void close() override {
        post([](Session& s) { s.doClose(); });
    }

    // Skips the closing handshakes. CLOSED is reported from the posted handler, not from inside
    // this call, and not again if the session has already finished.
    void abort() override {
        post([](Session& s) {
            s._closing = true;
            s.finish(SioEvent::CLOSED, "");
        });
    }

private:
    // The order matters: doClose() treats any phase before EIO_OPENING as having no open
    // WebSocket. A plain connection goes from CONNECTING straight to HANDSHAKE.
    enum class Phase { RESOLVING, CONNECTING, TLS, HANDSHAKE, EIO_OPENING, SIO_JOINING, CONNECTED };

    template <class F>
    void post(F f) {
        auto self = this->shared_from_this();
        net::post(_io, [self, f]() { f(*self); });
    }

    const std::string& endpoint() const { return _endpoint; }

    // --- opening ---

    void doStart() {
        if (_finished) return;
        _endpoint = _options.url.endpoint();
        auto self = this->shared_from_this();
        // One budget for the whole opening, from name lookup to joining the namespace: with the
        // default 20000 ms, a lookup of 15 s leaves 5 s for the rest.
        _connectTimer.expires_after(Millis(_options.connectTimeoutMs));
        _connectTimer.async_wait([self](const error_code& ec) {
            // cancel() cannot recall a wait that has already expired and been queued, hence the
            // check of the state as well as of ec.
            if (ec || self->_finished || self->_phase == Phase::CONNECTED) return;
            self->fail("connection timed out");
        });
        _resolver.async_resolve(_options.url.host, std::to_string(_options.url.port),
                                [self](const error_code& ec, tcp::resolver::results_type results) {
                                    self->onResolve(ec, std::move(results));
                                });
    }

    void onResolve(const error_code& ec, tcp::resolver::results_type results) {
        // finish() cancels the operation, but a handler already queued still runs, possibly with a
        // success code. Without this test it would go on opening a finished session.
        if (_finished) return;
        if (ec) return fail("could not resolve the host: " + ec.message());
        _phase = Phase::CONNECTING;
        auto self = this->shared_from_this();
        beast::get_lowest_layer(_ws).async_connect(
            results, [self](const error_code& e, const tcp::endpoint&) { self->onTcpConnect(e); });
    }

    void onTcpConnect(const error_code& ec) {
        if (_finished) return;
        if (ec) return fail("connection failed: " + ec.message());
        if constexpr (kTls) {
            _phase = Phase::TLS;
            error_code addressError;
            (void)net::ip::make_address(_options.url.host, addressError);
            // Server name indication is for names only, never for addresses.
            if (addressError &&
                !SSL_set_tlsext_host_name(_ws.next_layer().native_handle(), _options.url.host.c_str())) {
                return fail("TLS setup failed");
            }
            auto self = this->shared_from_this();
            _ws.next_layer().async_handshake(ssl::stream_base::client, [self](const error_code& e) {
                if (self->_finished) return;
                if (e) return self->fail("TLS handshake failed: " + e.message());
                self->wsHandshake();
            });
        } else {
            wsHandshake();
        }
    }

    void wsHandshake() {
        _phase = Phase::HANDSHAKE;
        // No Beast time-outs: its timer can outlive an aborted close and keep
        // the network thread busy. The connect and close timers bound both.
        _ws.set_option(websocket::stream_base::timeout{websocket::stream_base::none(),
                                                       websocket::stream_base::none(), false});
        _ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "vevi-engine-socketio/1");
        }));
        _ws.read_message_max(kMaxMessageBytes);
        auto self = this->shared_from_this();
        _ws.async_handshake(_options.url.hostHeader(), _options.url.handshakeTarget(),
                            [self](const error_code& ec) {
                                if (self->_finished) return;
                                if (ec) return self->fail("WebSocket handshake failed: " + ec.message());
                                self->_phase = Phase::EIO_OPENING;
                                self->doRead();
                            });
    }

    // --- reading ---

    void doRead() {
        auto self = this->shared_from_this();
        _ws.async_read(_buffer, [self](const error_code& ec, size_t) { self->onRead(ec); });
    }

    // Handles one message and then starts the next read, so a single read is outstanding at a
    // time. Once _finished is set no further read starts, and the session's handlers let go of it.
    void onRead(const error_code& ec) {
        if (_finished) return;
        if (ec) {
            // A close frame or an end of stream is the server closing in order.
            const bool orderly = ec == websocket::error::closed || ec == net::error::eof ||
                                 ec == beast::http::error::end_of_stream;
            // After a local close any read error counts as CLOSED. Otherwise an orderly end is
            // CLOSED only once the namespace was joined; before that the opening has failed.
            if (_closing || (orderly && _phase == Phase::CONNECTED)) return finish(SioEvent::CLOSED, "");
            if (orderly) return fail("the server closed the connection");
            return fail("connection lost: " + ec.message());
        }
        if (!_ws.got_text()) {
            malformed("a binary frame");
        } else {
            handleFrame(beast::buffers_to_string(_buffer.data()));
        }
        // async_read appends to the buffer, so leftover bytes would become the start of the next
        // message.
        _buffer.consume(_buffer.size());
        if (!_finished) doRead();
    }

    // The first character is the Engine.IO packet type and the rest its payload. A malformed frame
    // is logged and skipped; it does not end the connection.
    void handleFrame(const std::string& frame) {
        if (frame.empty()) return malformed("an empty frame");
        // Any non-empty frame proves the server alive, not just a ping. Before the open packet
        // there is no interval to arm the timer with.
        if (_phase == Phase::SIO_JOINING || _phase == Phase::CONNECTED) armPingTimer();
        const bool opened = _phase == Phase::SIO_JOINING || _phase == Phase::CONNECTED;
        switch (frame[0]) {
        case '0': {
            if (_phase != Phase::EIO_OPENING) return malformed("an unexpected open packet");
            std::string error;
            if (!SioProtocol::parseOpen(frame.substr(1), _open, error)) return malformed(error);
            _phase = Phase::SIO_JOINING;
            armPingTimer();
            queueWrite(SioProtocol::encodeConnect(_options.url.nsp));
            return;
        }
        case '1':
            // The server ends the session; it closes the socket itself.
            if (_phase == Phase::CONNECTED) return finish(SioEvent::CLOSED, "");
            return fail("the server closed the session");
        case '2':
            if (!opened) return malformed("a ping before the open packet");
            // The pong echoes the ping's payload: "2" is answered with "3", and "2probe" with
            // "3probe".
            queueWrite("3" + frame.substr(1));
            return;
        case '3':
        case '5':
        case '6':
            return;
        case '4': {
            if (!opened) return malformed("a message before the open packet");
            SioPacket packet;
            std::string error;
            if (!SioProtocol::decodePacket(frame.substr(1), packet, error)) return malformed(error);
            return handlePacket(packet);
        }
        default:
            return malformed("an unknown Engine.IO packet type");
        }
    }

    void handlePacket(const SioPacket& packet) {
        if (packet.type == SioPacket::BINARY_EVENT || packet.type == SioPacket::BINARY_ACK) {
            return malformed("a binary payload, which this client does not take");
        }
        if (packet.nsp != _options.url.nsp) return;  // another namespace's traffic
        switch (packet.type) {
        case SioPacket::CONNECT:
            if (_phase != Phase::SIO_JOINING) return;
            // Set before the sink hears of it. A send() made by the sink is only posted, so it
            // runs after flushPending() and cannot overtake the held emits.
            _phase = Phase::CONNECTED;
            _connectTimer.cancel();
            emitUp(SioEvent::CONNECTED);
            // Emits held while connecting leave first, past the backlog bound:
            // their number is bounded already, and they are queued at once.
            flushPending();
            return;
        case SioPacket::DISCONNECT:
            if (_phase != Phase::CONNECTED) return fail("the server refused the namespace");
            emitUp(SioEvent::SERVER_DISCONNECT);
            // From here emits are dropped, and a later read error or time-out reports CLOSED
            // instead of FAILED. No close timer runs on this path; the ping timer still ends the
            // wait if the server stays silent.
            _closing = true;
            startWsClose();
            return;
        case SioPacket::EVENT:
            if (_phase != Phase::CONNECTED) return malformed("an event before the namespace was joined");
            emitUp(SioEvent::EVENT, packet.eventName, packet.data);
            // A negative id means the server wants no ack. The ack is queued once the sink has
            // returned, whatever the receiver makes of the event.
            if (packet.ackId >= 0) queueWrite(SioProtocol::encodeAck(_options.url.nsp, packet.ackId));
            return;
        case SioPacket::CONNECT_ERROR:
            return fail("the server refused the connection: " + clip(packet.data));
        default:
            return;
        }
    }

    // Setting a new expiry cancels the previous wait. The limit is the ping interval plus the
    // time-out: with 25000 and 20000 ms, a silence of 45 s fails the connection.
    void armPingTimer() {
        auto self = this->shared_from_this();
        _pingTimer.expires_after(Millis(static_cast<int64_t>(_open.pingInterval) + _open.pingTimeout));
        _pingTimer.async_wait([self](const error_code& ec) {
            if (ec || self->_finished) return;
            // A wait that was re-armed after it fired is stale.
            if (self->_pingTimer.expiry() > std::chrono::steady_clock::now()) return;
            self->fail("ping timeout");
        });
    }

    // Logs each distinct reason once per connection, so a server repeating the same bad frame
    // cannot fill the log.
    void malformed(const std::string& reason) {
        if (_loggedReasons.insert(reason).second) {
            engine::log("SocketIO: %s: ignored a malformed frame (%s)", endpoint().c_str(), reason.c_str());
        }
    }

    // --- writing ---

    void doSend(std::string frame) {
        // _closing is set as soon as closing begins, so an emit that arrives while the close
        // handshake still runs is dropped too.
        if (_finished || _closing) {
            if (!_loggedDropAfterClose) {
                _loggedDropAfterClose = true;
                engine::log("SocketIO: %s: emit after close dropped", endpoint().c_str());
            }
            return;
        }
        if (_phase == Phase::CONNECTED) return writeEvent(std::move(frame));
        // With 1000 frames held the next one is dropped, so it is the oldest emits that survive.
        if (_pending.size() >= kMaxPendingFrames) {
            if (!_loggedPendingFull) {
                _loggedPendingFull = true;
                engine::log("SocketIO: %s: too many emits before connecting; dropping", endpoint().c_str());
            }
            return;
        }
        _pending.push_back(std::move(frame));
    }

    void flushPending() {
        std::vector<std::string> pending;
        pending.swap(_pending);
        for (auto& frame : pending) {
            if (_finished) return;
            writeEvent(std::move(frame), false);
        }
    }

    // A frame over the server's limit would make it drop the connection.
    void writeEvent(std::string frame, bool bounded = true) {
        // _open is filled by the open packet, so this may run only after it. A frame of exactly
        // maxPayload bytes passes. Pongs, acks and the connect and disconnect packets go directly
        // to queueWrite() and are not measured.
        if (frame.size() > _open.maxPayload) {
            if (!_loggedOversize) {
                _loggedOversize = true;
                engine::log("SocketIO: %s: dropped an emit of %zu bytes (the server takes at most %zu)",
                            endpoint().c_str(), frame.size(), _open.maxPayload);
            }
            return;
        }
        queueWrite(std::move(frame), bounded);
    }

    // Keeps writes in order and one at a time: a frame starts a write only when none is running,
    // otherwise onWrite() reaches it later. Nothing may be queued once the WebSocket close has
    // begun.
    void queueWrite(std::string frame, bool bounded = true) {
        if (_finished || _wsClosing) return;
        // The limits apply only when something is already waiting, so one large frame can always
        // enter an empty queue. With 8 MiB queued exactly the total still fits; one byte more is
        // over, and the connection fails.
        const bool full = _writes.size() >= kMaxQueuedWrites || _queuedBytes + frame.size() > kMaxQueuedBytes;
        if (bounded && !_writes.empty() && full) {
            return fail("the server is not reading: " + std::to_string(_writes.size()) + " frames (" +
                        std::to_string(_queuedBytes) + " bytes) wait to be sent");
        }
        _queuedBytes += frame.size();
        _writes.push_back(std::move(frame));
        if (!_writing) doWrite();
    }

    // Beast permits one outstanding write per stream, which _writing guards. Appending to a deque
    // leaves its front element in place, so frames can be queued behind the one being sent.
    void doWrite() {
        _writing = true;
        _ws.text(true);
        auto self = this->shared_from_this();
        _ws.async_write(net::buffer(_writes.front()),
                        [self](const error_code& ec, size_t) { self->onWrite(ec); });
    }

    void onWrite(const error_code& ec) {
        _writing = false;
        // finish() has emptied _writes, so front() below must not be reached after it.
        if (_finished) return;
        if (ec) return fail("send failed: " + ec.message());
        _queuedBytes -= _writes.front().size();
        _writes.pop_front();
        if (!_writes.empty()) return doWrite();
        // Reached only with an empty queue, so the disconnect packet and everything ahead of it go
        // out before the close frame.
        if (_closeAfterWrites) startWsClose();
    }

    // --- closing ---

    void doClose() {
        if (_finished || _closing) return;
        _closing = true;
        // Emits still waiting for the namespace are discarded, not sent.
        _pending.clear();
        if (_phase < Phase::EIO_OPENING) return finish(SioEvent::CLOSED, "");
        auto self = this->shared_from_this();
        // Bounds both draining the queue and the close handshake, 3000 ms by default; on expiry
        // the socket is simply closed.
        _closeTimer.expires_after(Millis(_options.closeTimeoutMs));
        _closeTimer.async_wait([self](const error_code& ec) {
            if (ec || self->_finished) return;
            self->finish(SioEvent::CLOSED, "");
        });
        // If the backlog is already full, queueWrite() ends the connection here, and fail()
        // reports CLOSED because _closing is set.
        if (_phase == Phase::CONNECTED) queueWrite(SioProtocol::encodeDisconnect(_options.url.nsp));
        if (_writing) {
            _closeAfterWrites = true;
        } else {
            startWsClose();
        }
    }

    // Puts the close off while a write is running; onWrite() calls back here when the queue is
    // empty. Until then pongs and acks can still be queued.
    void startWsClose() {
        if (_finished || _wsClosing) return;
        if (_writing) {
            _closeAfterWrites = true;
            return;
        }
        _wsClosing = true;
        auto self = this->shared_from_this();
        // The result does not matter: the pending read may see the close first and call finish(),
        // and the second call does nothing.
        _ws.async_close(websocket::close_code::normal,
                        [self](const error_code&) { self->finish(SioEvent::CLOSED, ""); });
    }

    void fail(const std::string& reason) {
        if (_finished) return;
        if (_closing) return finish(SioEvent::CLOSED, "");
        engine::log("SocketIO: %s: %s", endpoint().c_str(), reason.c_str());
        finish(SioEvent::FAILED, reason);
    }

    // The single end of a session. _finished is set first, so exactly one CLOSED or FAILED is
    // reported however many handlers arrive afterwards.
    void finish(SioEvent::Kind kind, const std::string& text) {
        if (_finished) return;
        _finished = true;
        _pingTimer.cancel();
        _connectTimer.cancel();
        _closeTimer.cancel();
        _resolver.cancel();
        error_code ignored;
        // Outstanding socket operations now complete with an error, and their handlers stop at
        // _finished and release the session.
        beast::get_lowest_layer(_ws).socket().close(ignored);
        _writes.clear();
        _queuedBytes = 0;
        _pending.clear();
        emitUp(kind, "", text);
        // Frees what the sink captured. The sink cannot be running at this point, because calls it
        // makes on the transport are posted.
        _sink = nullptr;
    }

    void emitUp(SioEvent::Kind kind, const std::string& name = "", const std::string& text = "") {
        if (!_sink) return;
        SioEvent event;
        event.kind = kind;
        event.name = name;
        event.text = text;
        _sink(event);
    }

    net::io_context& _io;
    SioTransportOptions _options;
    SioEventSink _sink;
    std::unique_ptr<ssl::context> _tls;  // before _ws, which refers to it
    tcp::resolver _resolver;
    Ws _ws;
    beast::flat_buffer _buffer;
    net::steady_timer _pingTimer;
    net::steady_timer _connectTimer;
    net::steady_timer _closeTimer;
    std::deque<std::string> _writes;
    size_t _queuedBytes = 0;  // the sizes of _writes
    std::vector<std::string> _pending;
    std::set<std::string> _loggedReasons;
    std::string _endpoint;
    // Filled by parseOpen(); its ping times and maxPayload count only from SIO_JOINING on.
    SioOpenInfo _open;
    Phase _phase = Phase::RESOLVING;
    bool _writing = false;
    // Closing has been decided, which stops emits; _wsClosing means the close frame is under way,
    // which stops all writes.
    bool _closing = false;
    bool _wsClosing = false;
    bool _closeAfterWrites = false;
    bool _finished = false;
    bool _loggedDropAfterClose = false;
    bool _loggedPendingFull = false;
    bool _loggedOversize = false;
};

// A readable CA file replaces the system's certificates instead of adding to them; the system's
// are loaded only when no file was given or it could not be read.
std::unique_ptr<ssl::context> makeTlsContext(const SioTransportOptions& options) {
    auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
    error_code ec;
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                             ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1,
                         ec);
    context->set_verify_mode(ssl::verify_peer, ec);
    bool loaded = false;
    if (!options.caFile.empty()) {
        context->load_verify_file(options.caFile, ec);
        loaded = !ec;
        if (!loaded) {
            engine::logOnce("sio.cafile." + options.caFile,
                            "SocketIO: could not read the CA file " + options.caFile +
                                "; using the system's certificates");
        }
    }
    if (!loaded) context->set_default_verify_paths(ec);
    // The peer's certificate must name the host (or address) we dialled.
    context->set_verify_callback(ssl::host_name_verification(options.url.host), ec);
    return context;
}

}  // namespace

// Returns null if setting up throws; exceptions do not reach the caller. Options are copied into
// the session, so the caller's may go away.
std::shared_ptr<SioTransport> startSioTransport(const SioTransportOptions& options, SioEventSink sink) {
    try {
        IoService& service = IoService::instance();
        std::shared_ptr<SioTransport> transport;
        if (options.url.secure) {
            auto session = std::make_shared<Session<TlsWs>>(service.io(), options, std::move(sink),
                                                            makeTlsContext(options));
            session->start();
            transport = session;
        } else {
            auto session = std::make_shared<Session<PlainWs>>(service.io(), options, std::move(sink), nullptr);
            session->start();
            transport = session;
        }
        service.adopt(transport);
        return transport;
    } catch (const std::exception& e) {
        engine::log("SocketIO: could not start a connection: %s", e.what());
    } catch (...) {
        engine::log("SocketIO: could not start a connection");
    }
    return nullptr;
}

// With no thread running there is nothing to join, so calling this twice or before any connection
// does no harm.
void shutdownSioTransports() {
    try {
        IoService::instance().shutdown();
    } catch (const std::exception& e) {
        engine::log("SocketIO: shutdown failed: %s", e.what());
    }
}

}  // namespace engine::network::detail
