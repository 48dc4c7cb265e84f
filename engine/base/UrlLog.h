#pragma once
// What a log line shows of a URL.

#include <string>

namespace engine {

// Scheme, host and port of a URL (no user, path, query or fragment), at most
// 200 bytes, control bytes as '?': a path or a query may carry typed values
// or session values.
std::string urlOriginForLog(const std::string& url);

}  // namespace engine
