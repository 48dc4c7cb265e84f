#pragma once
// What the HTTP tests share: a recorder of answers and bounded waits.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/testing/Driver.h"

namespace httptest {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

struct Answer {
    HttpClient* client = nullptr;
    engine::RefPtr<HttpResponse> response;
};

// Answers in the order the callbacks ran (main thread only).
class Recorder {
public:
    HttpRequest::Callback callback() {
        return [this](HttpClient* client, HttpResponse* response) { answers.push_back({client, response}); };
    }
    // Autoreleased request whose answer lands here.
    HttpRequest* request(const std::string& url, HttpRequest::Type type = HttpRequest::Type::GET,
                         const std::string& tag = "") {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(url);
        r->setRequestType(type);
        r->setTag(tag);
        r->setResponseCallback(callback());
        return r;
    }
    const Answer* byTag(const std::string& tag) const {
        for (const Answer& a : answers)
            if (a.response && a.response->getHttpRequest()->getTag() == tag) return &a;
        return nullptr;
    }

    std::vector<Answer> answers;
};

// Steps frames until done() holds; false after `cap` frames (about a
// millisecond of real time each, so worker threads get to run).
inline bool pumpUntil(engine::testing::Driver& driver, const std::function<bool()>& done, int cap = 5000) {
    for (int i = 0; i < cap; ++i) {
        driver.step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Waits (without stepping) until done() holds; false after `cap` ms.
inline bool waitUntil(const std::function<bool()>& done, int cap = 5000) {
    for (int i = 0; i < cap; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A latch that server handlers wait on, for at most a bound.
class Gate {
public:
    // True when opened, false when the bound passed first.
    bool wait(std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _cv.wait_for(lock, bound, [this] { return _open; });
    }
    void open() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _open = true;
        }
        _cv.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _open = false;
};

}  // namespace httptest
