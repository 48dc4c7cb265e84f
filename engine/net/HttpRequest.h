#pragma once
// One HTTP request for HttpClient: where and how to send, what to send, and
// who hears the answer.
//
// HttpClient::send() copies the URL, method, headers and body, so changing
// them afterwards affects only a later send. The tag, the user data and the
// callback are read when the answer is delivered on the main thread.
//
// Headers are whole lines, "Name: value". A line holding a CR, LF or NUL is
// dropped when the request is sent (logged), so no caller text can add
// headers of its own.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    // DEL sends DELETE (a plain DELETE is a macro in <arpa/nameser.h>).
    enum class Type { GET, POST, PUT, DEL };
    // Runs once per sent request, on the main thread. The response is valid
    // during the call; retain it to keep it.
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    // Autoreleased request: GET, no URL, no headers, no body.
    static HttpRequest* create();
    HttpRequest() = default;
    ~HttpRequest() override;

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    // "GET", "POST", "PUT" or "DELETE".
    static const char* typeName(Type type);

    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    void addHeader(const std::string& line) { _headers.push_back(line); }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    // The body, byte for byte (may hold NUL bytes). A null pointer clears it.
    void setRequestData(const char* data, size_t length);
    void setRequestData(const std::string& data) { setRequestData(data.data(), data.size()); }
    const std::vector<char>& getRequestData() const { return _body; }
    size_t getRequestDataSize() const { return _body.size(); }

    // Bulk requests (pictures, files) wait for one of HttpClient's bulk
    // slots; the others never wait behind them.
    void setBulk(bool bulk) { _bulk = bulk; }
    bool isBulk() const { return _bulk; }

    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }

    // Not owned; handed back untouched with the answer.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    void setResponseCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<std::string> _headers;
    std::vector<char> _body;
    std::string _tag;
    void* _userData = nullptr;
    bool _bulk = false;
    Callback _callback;
};

}  // namespace engine::network
