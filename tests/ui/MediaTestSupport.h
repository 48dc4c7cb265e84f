#pragma once
// Shared by the avatar, payment and banner tests: a loopback HTTP server
// with counted routes, PNG pictures of given sizes, and a bounded pump of the
// stepped engine while real HTTP answers come in.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageCodec.h"
#include "engine/testing/Driver.h"

namespace mediatest {

inline std::string pngBytes(int width, int height, uint8_t shade = 200) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, shade);
    std::string out;
    engine::ImageCodec::encodePng(rgba.data(), width, height, true, out);
    return out;
}

// Small pictures for every image the avatars, payment popups and banners
// use, so their buttons have a size and take taps.
template <class Dir>
void writeUiPictures(const Dir& assets) {
    const char* const names[] = {
        "img/bkg_black.png", "img/popups/base/bkg_popup.png", "img/popups/base/bkg_title_popup.png",
        "img/popups/base/btn_close.png", "img/popups/base/btn_blue.png", "img/popups/base/btn_green.png",
        "img/popups/offer/btn_net.png", "img/popups/offer/ic_t.png", "img/popups/offer/ic_m.png",
        "img/popups/offer/ic_o.png", "img/gamelistnew/default_avatar.png", "img/common/border_ava.png",
        "img/banner/dot_banner_active.png", "img/banner/dot_banner_normal.png", "img/banner/arrow_banner.png"};
    for (const char* name : names) assets.write(name, pngBytes(40, 40));
}

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port, its own thread,
// one request per connection). Routes answer from a table (path -> status,
// body, type); every request's target (path and raw query) is recorded. It
// speaks plain HTTP only, so no TLS library joins the test program.
class Server {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string type = "image/png";
    };
    using Params = std::map<std::string, std::string>;

    Server() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        const bool ok = _listen >= 0 && ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                        ::listen(_listen, 16) == 0 &&
                        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
        EXPECT_TRUE(ok);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { run(); });
    }
    // The HTTP client goes first, so no transfer is left waiting on us.
    ~Server() {
        engine::network::HttpClient::destroyInstance();
        _stop = true;
        _thread.join();
        ::close(_listen);
    }

    void set(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers[path] = std::move(answer);
    }
    void setPicture(const std::string& path, int w, int h) { set(path, {200, pngBytes(w, h), "image/png"}); }
    // A hook that may change an answer by the request's decoded query values.
    void byQuery(std::function<Answer(const Params&, const Answer&)> hook) {
        std::lock_guard<std::mutex> lock(_mutex);
        _byQuery = std::move(hook);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    std::vector<std::string> targets() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _targets;
    }
    size_t hits(const std::string& path) {
        size_t n = 0;
        for (const std::string& t : targets())
            if (t.substr(0, t.find('?')) == path) ++n;
        return n;
    }

private:
    static std::string decode(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i] == '+' ? ' ' : text[i];
            }
        }
        return out;
    }
    static Params paramsOf(const std::string& query) {
        Params out;
        size_t at = 0;
        while (at <= query.size() && !query.empty()) {
            const size_t amp = std::min(query.find('&', at), query.size());
            const std::string pair = query.substr(at, amp - at);
            const size_t eq = pair.find('=');
            if (eq != std::string::npos) out[decode(pair.substr(0, eq))] = decode(pair.substr(eq + 1));
            at = amp + 1;
        }
        return out;
    }
    void run() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            serve(c);
            ::close(c);
        }
    }
    void serve(int c) {
        std::string request;
        char buf[4096];
        for (int i = 0; i < 200 && request.find("\r\n\r\n") == std::string::npos; ++i) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        const size_t sp1 = request.find(' ');
        const size_t sp2 = request.find(' ', sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos) return;
        const std::string target = request.substr(sp1 + 1, sp2 - sp1 - 1);
        const size_t q = target.find('?');
        const std::string path = target.substr(0, q);
        Answer a{404, "", "text/plain"};
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _targets.push_back(target);
            auto it = _answers.find(path);
            if (it != _answers.end()) {
                a = it->second;
                if (_byQuery) a = _byQuery(paramsOf(q == std::string::npos ? "" : target.substr(q + 1)), a);
            }
        }
        const std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.type +
                                 "\r\nContent-Length: " + std::to_string(a.body.size()) +
                                 "\r\nConnection: close\r\n\r\n";
        const std::string all = head + a.body;
        size_t sent = 0;
        while (sent < all.size()) {
            const ssize_t n = ::send(c, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::vector<std::string> _targets;
    std::function<Answer(const Params&, const Answer&)> _byQuery;
};

// Steps frames (with a short real wait for the HTTP worker) until done()
// holds; false after the iteration cap.
inline bool pump(engine::testing::Driver& driver, const std::function<bool()>& done, int cap = 400) {
    for (int i = 0; i < cap; ++i) {
        if (done()) return true;
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

// Steps a few frames so pending HTTP answers and save callbacks land.
inline void settle(engine::testing::Driver& driver, int frames = 40) {
    for (int i = 0; i < frames; ++i) {
        driver.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace mediatest
