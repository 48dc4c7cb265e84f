/*
 * Builds autoreleased requests, maps the method enum to its HTTP word and copies the body in, so
 * the caller's buffer may go once setRequestData() returns.
 */
#include "engine/net/HttpRequest.h"

namespace engine::network {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() = default;

const char* HttpRequest::typeName(Type type) {
    switch (type) {
        case Type::GET: return "GET";
        case Type::POST: return "POST";
        case Type::PUT: return "PUT";
        case Type::DEL: return "DELETE";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "GET";
}

void HttpRequest::setRequestData(const char* data, size_t length) {
    if (!data || length == 0) {
        _body.clear();
        return;
    }
    _body.assign(data, data + length);
}

}  // namespace engine::network
