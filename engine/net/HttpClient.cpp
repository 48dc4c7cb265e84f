/*
 * Sends HTTP requests through one worker thread that drives a curl multi handle, and answers them
 * on the main thread. send() copies what it needs from the request into a Job and queues it; the
 * worker turns jobs into Transfers, and a finished one travels back as a Delivery through
 * MainThreadQueue, where the callback runs. Request references are taken and released on the main
 * thread, while the worker just carries the pointer. _mutex guards the queues and the stop flag,
 * _settingsMutex the settings, and teardown must join the worker before it touches the active
 * transfers.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/UrlLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine::network {

namespace {

// How long the worker sleeps in curl when nothing wakes it (it is woken on
// every send and stop, so this only bounds curl's own timers).
constexpr int POLL_MILLIS = 1000;

// Allocated and not deleted, so ExitGuard can still lock it during static destruction, whatever
// the order of the other destructors.
std::mutex& instanceMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

HttpClient* s_instance = nullptr;

// curl_global_init has to run before other curl calls; the HttpClient constructor calls this ahead
// of creating Impl, which opens the multi handle.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) log("HttpClient: curl_global_init failed: %s", curl_easy_strerror(rc));
    });
}

bool isHttps(const std::string& url) {
    static const char SCHEME[] = "https:";
    if (url.size() < sizeof SCHEME - 1) return false;
    for (size_t i = 0; i + 1 < sizeof SCHEME; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
    return true;
}

// A line break inside one entry would begin a further header line in the request, and a NUL would
// cut the text where curl reads it as a C string. The explicit length 3 keeps the NUL in the
// search set.
bool isSafeHeaderLine(const std::string& line) {
    return line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Matches a whole header name without regard to case. For "Expect", the line "expect: x" matches,
// but "Expectation: x" does not, because the character after the name is 'a'. A semicolon is
// accepted because curl uses "Name;" for a header sent with no value.
bool hasHeader(const std::vector<std::string>& lines, const char* name) {
    size_t n = std::char_traits<char>::length(name);
    for (const std::string& line : lines) {
        if (line.size() < n) continue;
        bool same = true;
        for (size_t i = 0; i < n && same; ++i)
            same = std::tolower(static_cast<unsigned char>(line[i])) == std::tolower(static_cast<unsigned char>(name[i]));
        if (same && (line.size() == n || line[n] == ':' || line[n] == ';')) return true;
    }
    return false;
}

// What send() copies out of a request: the worker never touches the request.
struct Job {
    HttpRequest* request = nullptr;  // one reference, released on the main thread
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeout = HttpClient::DEFAULT_CONNECT_TIMEOUT;
    long readTimeout = HttpClient::DEFAULT_READ_TIMEOUT;
    long totalTimeout = HttpClient::DEFAULT_TOTAL_TIMEOUT;
    bool bulk = false;
    std::string caFile;
    size_t maxBody = HttpClient::DEFAULT_MAX_RESPONSE_SIZE;
};

// One running request. curl keeps raw pointers to this object, its error buffer, its header list
// and the job's body, so it must stay at one address until the easy handle is gone; _active
// therefore holds it by unique_ptr.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::vector<char> body;
    std::vector<std::string> headers;
    std::string effectiveUrl;
    size_t headerBytes = 0;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;

    ~Transfer() {
        // The easy handle goes first, because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

// Outlives the client for answers still in the main-thread queue.
struct Shared {
    std::atomic<HttpClient*> client{nullptr};
    // Counts requests from send() until their answer has been handled or dropped. Atomic because a
    // PostedSend raises it on the sending thread while the main thread may be changing it.
    std::atomic<size_t> pending{0};
};

// An answer on its way to the main thread. It owns the request's reference;
// whoever destroys it last is the main thread (the queue runs or clears it
// there), so the release happens there.
struct Delivery {
    std::shared_ptr<Shared> shared;
    HttpRequest* request = nullptr;
    bool succeeded = false;
    std::string errorText;
    long code = 0;
    std::string effectiveUrl;
    std::vector<char> body;
    std::vector<std::string> headers;

    // Releases the reference and lowers the count once: the cleared pointer turns a second call,
    // such as the one from the destructor after handOver(), into a no-op.
    void finish() {
        if (!request) return;
        request->release();
        request = nullptr;
        --shared->pending;
    }
    ~Delivery() { finish(); }
};

// A send from another thread on its way to the main thread. It names the
// client it was sent to by its shared state, never through getInstance(), so
// a client destroyed meanwhile is not made again; it counts as pending until
// it runs or the queue drops it. It takes no reference (counts belong to the
// main thread): the caller's own reference, released on the main thread after
// it, keeps the request alive until then.
struct PostedSend {
    PostedSend(std::shared_ptr<Shared> s, HttpRequest* r) : shared(std::move(s)), request(r) { ++shared->pending; }
    ~PostedSend() { done(); }
    PostedSend(const PostedSend&) = delete;
    PostedSend& operator=(const PostedSend&) = delete;

    void run() {
        if (!request) return;
        if (HttpClient* client = shared->client) {
            // send() raises the pending count for the job before done() lowers it for this object,
            // so the request does not vanish from the count in between.
            client->send(request);
        } else {
            log("HttpClient: a request sent from another thread was dropped: its client is gone");
        }
        done();
    }
    void done() {
        if (!request) return;
        request = nullptr;
        --shared->pending;
    }

    std::shared_ptr<Shared> shared;
    HttpRequest* request;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Tests the room left instead of adding sizes, which could overflow. With maxBody 100 and 90
    // bytes held, 10 more fit and 11 are refused; the inner min keeps the subtraction from going
    // below zero.
    if (n > t->job.maxBody - std::min(t->job.maxBody, t->body.size())) {
        t->bodyTooLarge = true;
        return 0;  // curl stops with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Adds up over the whole transfer, redirects and interim answers included; clearing the header
    // list below does not reset it.
    t->headerBytes += n;
    if (t->headerBytes > HttpClient::MAX_HEADER_BYTES) {
        t->headersTooLarge = true;
        return 0;
    }
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        // A new answer (after a redirect or an interim 1xx): keep only the last one's headers.
        t->headers.clear();
    } else if (!line.empty()) {
        t->headers.push_back(std::move(line));
    }
    return n;
}

}  // namespace

class HttpClient::Impl {
public:
    explicit Impl(HttpClient* owner) : _shared(std::make_shared<Shared>()) {
        _shared->client = owner;
        _multi = curl_multi_init();
        if (!_multi) {
            log("HttpClient: curl_multi_init failed; requests will fail");
            return;
        }
        // Started last, when the members it uses are constructed and _multi is known to exist.
        _worker = std::thread([this] { run(); });
    }

    // Stops and joins the worker; transfers and queued jobs stay where they are.
    void stopWorker() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        // The worker may be asleep in curl_multi_poll; without the wake-up the join could wait for
        // the poll to time out.
        if (_multi) curl_multi_wakeup(_multi);
        // The joinable test allows a second call, as when ExitGuard has stopped the worker and the
        // client is destroyed later.
        if (_worker.joinable()) _worker.join();
    }

    // Main thread: drops everything not yet answered, without callbacks.
    void shutdown() {
        stopWorker();
        // Answers already in the main-thread queue read this pointer: once it is null, handOver()
        // skips the callback and the Delivery's destructor releases the request.
        _shared->client = nullptr;
        for (auto& t : _active) {
            // curl wants an easy handle taken out of the multi handle before it is cleaned up,
            // which happens when _active is cleared. The multi handle itself goes last.
            if (_multi && t->easy) curl_multi_remove_handle(_multi, t->easy);
            drop(t->job);
        }
        _active.clear();
        for (Job& job : _queue) drop(job);
        _queue.clear();
        for (Job& job : _bulkQueue) drop(job);
        _bulkQueue.clear();
        if (_multi) curl_multi_cleanup(_multi);
        _multi = nullptr;
    }

    void send(HttpRequest* request) {
        Job job;
        job.url = request->getUrl();
        job.type = request->getRequestType();
        job.body = request->getRequestData();
        job.bulk = request->isBulk();
        for (const std::string& line : request->getHeaders()) {
            if (isSafeHeaderLine(line))
                job.headers.push_back(line);
            else
                log("HttpClient: a header with a line break or NUL was dropped (%s)", urlOriginForLog(job.url).c_str());
        }
        {
            // The settings are copied per job, so a later change affects later sends and leaves
            // queued or running requests as they were.
            std::lock_guard<std::mutex> lock(_settingsMutex);
            job.connectTimeout = _connectTimeout;
            job.readTimeout = _readTimeout;
            job.totalTimeout = _totalTimeout;
            job.caFile = _caFile;
            job.maxBody = _maxBody;
        }
        // Keeps the request alive until its answer is handled, even if the caller releases its own
        // reference right after send().
        request->retain();
        job.request = request;
        ++_shared->pending;
        bool failNow = false;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_multi && !_stopping)
                (job.bulk ? _bulkQueue : _queue).push_back(std::move(job));
            else
                failNow = true;
        }
        // job was not moved in this case and still owns the reference. The failure takes the same
        // path as a network error, so the caller gets its callback through the main-thread queue.
        if (failNow) {
            Transfer t;
            t.job = std::move(job);
            deliver(t, false, "the HTTP client is not running", 0);
            return;
        }
        // Called after _mutex is released, so the woken worker does not run straight into a held
        // lock. A wake-up sent while the worker is not polling makes its next poll return at once,
        // so the new job is not left waiting.
        curl_multi_wakeup(_multi);
    }

    std::shared_ptr<Shared> shared() const { return _shared; }

    mutable std::mutex _settingsMutex;
    long _connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    long _readTimeout = DEFAULT_READ_TIMEOUT;
    long _totalTimeout = DEFAULT_TOTAL_TIMEOUT;
    std::string _caFile;
    size_t _maxBody = DEFAULT_MAX_RESPONSE_SIZE;

private:
    // Releases the reference without an answer. Called after the worker has been joined, on the
    // main thread.
    void drop(Job& job) {
        if (!job.request) return;
        job.request->release();
        job.request = nullptr;
        --_shared->pending;
    }

    // Each round takes jobs from the queues, lets curl make progress, collects finished transfers
    // and then sleeps until there is something to do. Once _stopping is seen it returns and leaves
    // _active and the queues for shutdown() to empty.
    void run() {
        while (true) {
            std::vector<Job> starting;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stopping) return;
                // Ordinary jobs fill the free slots first. starting is counted with _active
                // because these jobs hold a slot before they become transfers.
                while (!_queue.empty() && _active.size() + starting.size() < size_t(MAX_PARALLEL_TRANSFERS)) {
                    starting.push_back(std::move(_queue.front()));
                    _queue.pop_front();
                }
                size_t bulk = bulkActive();
                // Bulk jobs get the slots that remain, under a limit of their own as well, so a
                // long run of them cannot take more than MAX_BULK_TRANSFERS places from ordinary
                // requests.
                while (!_bulkQueue.empty() && _active.size() + starting.size() < size_t(MAX_PARALLEL_TRANSFERS) &&
                       bulk < size_t(MAX_BULK_TRANSFERS)) {
                    starting.push_back(std::move(_bulkQueue.front()));
                    _bulkQueue.pop_front();
                    ++bulk;
                }
            }
            // Done outside the lock, so that send() on the main thread does not wait while handles
            // are set up.
            for (Job& job : starting) start(std::move(job));

            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                // Handle and result are passed by value because finish() removes the handle from
                // the multi handle, after which msg is no longer valid.
                if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
            }

            bool more;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                // A transfer that just finished may have freed a slot for a waiting job. The loop
                // then goes round at once instead of sleeping, since no wake-up announces a free
                // slot.
                more = !_stopping && _active.size() < size_t(MAX_PARALLEL_TRANSFERS) &&
                       (!_queue.empty() || (!_bulkQueue.empty() && bulkActive() < size_t(MAX_BULK_TRANSFERS)));
            }
            if (!more) curl_multi_poll(_multi, nullptr, 0, POLL_MILLIS, nullptr);
        }
    }

    size_t bulkActive() const {
        return static_cast<size_t>(std::count_if(_active.begin(), _active.end(),
                                                 [](const std::unique_ptr<Transfer>& t) { return t->job.bulk; }));
    }

    void start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            // deliver() takes the request out of the job, so the Transfer can be destroyed on
            // return without owing a release.
            deliver(*t, false, "could not create a transfer", 0);
            return;
        }
        configure(*t);
        if (curl_multi_add_handle(_multi, t->easy) != CURLM_OK) {
            deliver(*t, false, "could not start the transfer", 0);
            return;
        }
        _active.push_back(std::move(t));
    }

    void configure(Transfer& t) {
        CURL* e = t.easy;
        const Job& job = t.job;
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Once over https, never down to plain http.
        const bool secure = isHttps(job.url);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
        // Keeps curl from using signals for its time-outs, which do not suit a process with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, job.connectTimeout);
        // The read time-out: a transfer that drips (or is silent) that long ends.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, LOW_SPEED_BYTES);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, job.readTimeout);
        curl_easy_setopt(e, CURLOPT_TIMEOUT, job.totalTimeout);
        // The certificate chain must verify, and the 2 below requires that the certificate names
        // the host in the URL.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        // Stops early when the server announces too large a size; onBody() applies the same limit
        // to the bytes that really arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

        static const char EMPTY[] = "";
        // A vector with no content may give a null data pointer, and for a POST curl would then
        // ask its read callback for the body. A valid pointer with size 0 sends an empty one.
        const char* body = job.body.empty() ? EMPTY : job.body.data();
        auto bodySize = static_cast<curl_off_t>(job.body.size());
        switch (job.type) {
            case HttpRequest::Type::GET:
                curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
                break;
            case HttpRequest::Type::POST:
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
                // curl does not copy this buffer, so the body has to stay in the Transfer's job
                // until the end. The size is given explicitly, so NUL bytes in the body are sent
                // as data.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, body);
                break;
            case HttpRequest::Type::PUT:
            case HttpRequest::Type::DEL:
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, HttpRequest::typeName(job.type));
                // A PUT sends a body even when it is empty, with length 0; a DEL without data
                // sends none.
                if (job.type == HttpRequest::Type::PUT || !job.body.empty()) {
                    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
                    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body);
                }
                break;
        }

        for (const std::string& line : job.headers) t.headerList = curl_slist_append(t.headerList, line.c_str());
        // No "Expect: 100-continue" round trip unless the caller asks for it.
        if (!hasHeader(job.headers, "Expect")) t.headerList = curl_slist_append(t.headerList, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = std::find_if(_active.begin(), _active.end(),
                               [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
        if (it == _active.end()) return;
        std::unique_ptr<Transfer> t = std::move(*it);
        _active.erase(it);
        // Must come before t is destroyed at the end of this function, which cleans up the easy
        // handle.
        curl_multi_remove_handle(_multi, easy);

        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        const char* effective = nullptr;
        curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        // Copied, because the text belongs to the easy handle and disappears with it.
        if (effective != nullptr) t->effectiveUrl = effective;
        std::string error;
        // The size flags are tested first: when a callback refuses data, curl reports a general
        // write error, which would hide the real cause.
        if (t->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED)
            error = "the response body is larger than " + std::to_string(t->job.maxBody) + " bytes";
        else if (t->headersTooLarge)
            error = "the response headers are larger than " + std::to_string(MAX_HEADER_BYTES) + " bytes";
        else if (result != CURLE_OK)
            error = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(result));
        deliver(*t, result == CURLE_OK, error, code);
    }

    // Hands the answer to the main thread; takes the job's request reference.
    void deliver(Transfer& t, bool succeeded, const std::string& error, long code) {
        if (!succeeded)
            log("HttpClient: %s %s failed: %s", HttpRequest::typeName(t.job.type), urlOriginForLog(t.job.url).c_str(),
                error.c_str());
        auto d = std::make_shared<Delivery>();
        d->shared = _shared;
        d->request = t.job.request;
        // The reference now belongs to the Delivery alone; leaving it in the job as well could
        // lead to a second release.
        t.job.request = nullptr;
        d->succeeded = succeeded;
        d->errorText = error;
        d->code = code;
        d->effectiveUrl = t.effectiveUrl.empty() ? t.job.url : t.effectiveUrl;
        // A failed transfer passes on its error text and status code, but not the partial body or
        // headers received before it broke off.
        if (succeeded) {
            d->body = std::move(t.body);
            d->headers = std::move(t.headers);
        }
        // Moved, not copied: the queue must hold the only owner.
        MainThreadQueue::getInstance().post([d = std::move(d)]() { handOver(*d); });
    }

    // Main thread: builds the response and calls the request's callback.
    static void handOver(Delivery& d) {
        HttpClient* client = d.shared->client;
        if (!client || !d.request) return;  // the client is gone; the request is dropped
        auto* response = new HttpResponse(d.request);
        response->setSucceed(d.succeeded);
        response->setErrorText(d.errorText);
        response->setResponseCode(d.code);
        response->setEffectiveUrl(d.effectiveUrl);
        response->setResponseData(std::move(d.body));
        response->setResponseHeaders(std::move(d.headers));
        HttpRequest::Callback callback = d.request->getResponseCallback();
        // Nothing below reads client again, so a callback may destroy it. The request counts as
        // pending until finish(), after the callback has returned.
        if (callback) callback(client, response);
        response->release();
        d.finish();
    }

    std::shared_ptr<Shared> _shared;
    CURLM* _multi = nullptr;
    std::thread _worker;
    std::mutex _mutex;
    std::deque<Job> _queue;
    std::deque<Job> _bulkQueue;
    bool _stopping = false;
    // Worker-owned until the worker is joined.
    std::vector<std::unique_ptr<Transfer>> _active;
};

// Stops the worker at process exit so it never runs into torn-down globals.
// Built after curl (and its TLS library) is initialised, so it runs first.
struct HttpClient::ExitGuard {
    // Reads s_instance at exit, so it also covers a client created after an earlier one was
    // destroyed. Only the worker is stopped here; requests not yet answered are not released.
    ~ExitGuard() {
        std::lock_guard<std::mutex> lock(instanceMutex());
        if (s_instance) s_instance->_impl->stopWorker();
    }
};

HttpClient::HttpClient() {
    initCurlOnce();
    _impl = std::make_unique<Impl>(this);
}

// Runs on the main thread, because shutdown() releases request references.
HttpClient::~HttpClient() { _impl->shutdown(); }

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    if (!s_instance) {
        s_instance = new HttpClient();
        static ExitGuard guard;
        (void)guard;
    }
    return s_instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        // The pointer is taken out under the lock and deleted after it, so joining the worker does
        // not block getInstance(). A call to getInstance() in the meantime makes a new client.
        client = s_instance;
        s_instance = nullptr;
    }
    delete client;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send of a null request ignored");
        return;
    }
    // A request sent from another thread reaches the queue in two steps: first this post, then a
    // normal send() on the main thread, which copies the request's fields there.
    if (!Ref::isOnOwnerThread()) {
        // The client's reference is taken on the main thread: the send moves
        // there, ahead of the caller's own release posted after it.
        auto posted = std::make_shared<PostedSend>(_impl->shared(), request);
        MainThreadQueue::getInstance().post([posted = std::move(posted)] { posted->run(); });
        return;
    }
    _impl->send(request);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    // At least one second: curl reads 0 as its built-in default for connecting and as no limit for
    // the read and total time-outs.
    _impl->_connectTimeout = std::max(1, seconds);
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    return static_cast<int>(_impl->_connectTimeout);
}

void HttpClient::setTimeoutForRead(int seconds) {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    _impl->_readTimeout = std::max(1, seconds);
}

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    return static_cast<int>(_impl->_readTimeout);
}

void HttpClient::setTimeoutForTotal(int seconds) {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    _impl->_totalTimeout = std::max(1, seconds);
}

int HttpClient::getTimeoutForTotal() const {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    return static_cast<int>(_impl->_totalTimeout);
}

void HttpClient::setSSLVerification(const std::string& caFile) {
    std::string resolved;
    if (!caFile.empty()) {
        // The file lookup runs before the lock is taken, so a send() copying the settings does not
        // wait for it.
        resolved = FileUtils::getInstance()->lookupFullPath(caFile);
        if (resolved.empty())
            logOnce("HttpClient.ca." + caFile,
                    "HttpClient: CA file " + caFile + " not found; the system store verifies TLS peers");
    }
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    _impl->_caFile = resolved;
}

std::string HttpClient::getSSLVerification() const {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    return _impl->_caFile;
}

void HttpClient::setMaxResponseSize(size_t bytes) {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    // Zero restores the default limit, not an unlimited body.
    _impl->_maxBody = bytes == 0 ? DEFAULT_MAX_RESPONSE_SIZE : bytes;
}

size_t HttpClient::getMaxResponseSize() const {
    std::lock_guard<std::mutex> lock(_impl->_settingsMutex);
    return _impl->_maxBody;
}

// Includes queued jobs, running transfers, answers waiting for the main thread and sends posted
// from other threads.
size_t HttpClient::getPendingCount() const { return _impl->shared()->pending; }

}  // namespace engine::network
