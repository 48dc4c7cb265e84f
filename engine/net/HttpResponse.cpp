/*
 * Holds one reference on the request from constructor to destructor, and finds header values by
 * scanning the stored lines in order.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace engine::network {

namespace {

// ASCII only, so matching doesn't depend on the locale.
unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

HttpResponse::HttpResponse(HttpRequest* request) : _request(request) {
    if (_request) _request->retain();
}

HttpResponse::~HttpResponse() {
    if (_request) _request->release();
}

std::string HttpResponse::getResponseHeader(const std::string& name) const {
    for (const std::string& line : _headers) {
        size_t colon = line.find(':');
        // Equal lengths keep name[i] in range below: "Date" needs the first colon at index 4.
        if (colon == std::string::npos || colon != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < colon && same; ++i)
            same = lower(static_cast<unsigned char>(line[i])) == lower(static_cast<unsigned char>(name[i]));
        if (!same) continue;
        // "Age: 5 " yields "5"; a blank value yields "", just like a missing header.
        size_t begin = colon + 1;
        size_t end = line.size();
        while (begin < end && isBlank(line[begin])) ++begin;
        while (end > begin && isBlank(line[end - 1])) --end;
        return line.substr(begin, end - begin);
    }
    return std::string();
}

}  // namespace engine::network
