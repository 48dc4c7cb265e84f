#pragma once
// The answer to one HttpRequest, handed to its callback on the main thread.
//
// isSucceed() is the transport result: true when an HTTP answer arrived in
// full, whatever its status (a 404 or a 502 succeeds; check the code). On a
// failure (no connection, a time-out, a refused TLS peer, too many redirects,
// a body over the client's size cap) getErrorText() says why, the body and
// headers are empty, and getResponseCode() is the status that had arrived,
// 0 when none did.
//
// The setters are public so tests of callers can build answers by hand.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request for the response's life.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return _request; }

    // The URL the answer came from once redirects were followed (the
    // request's own URL when none was); empty in answers built by hand.
    const std::string& getEffectiveUrl() const { return _effectiveUrl; }
    void setEffectiveUrl(const std::string& url) { _effectiveUrl = url; }

    bool isSucceed() const { return _succeeded; }
    void setSucceed(bool succeeded) { _succeeded = succeeded; }

    // "" on success.
    const std::string& getErrorText() const { return _errorText; }
    void setErrorText(const std::string& text) { _errorText = text; }

    // The HTTP status of the final answer (after redirects); 0 when none came.
    long getResponseCode() const { return _code; }
    void setResponseCode(long code) { _code = code; }

    // The body, byte for byte (decoded when the server compressed it).
    const std::vector<char>& getResponseData() const { return _body; }
    std::string getResponseDataString() const { return std::string(_body.begin(), _body.end()); }
    void setResponseData(std::vector<char> body) { _body = std::move(body); }

    // Header lines of the final answer, "Name: value", as received (without
    // the status line and the line ends).
    const std::vector<std::string>& getResponseHeaders() const { return _headers; }
    void setResponseHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    // The value of the first header of that name (any case), trimmed; "" when
    // there is none.
    std::string getResponseHeader(const std::string& name) const;

private:
    HttpRequest* _request = nullptr;
    bool _succeeded = false;
    std::string _errorText;
    std::string _effectiveUrl;
    long _code = 0;
    std::vector<char> _body;
    std::vector<std::string> _headers;
};

}  // namespace engine::network
