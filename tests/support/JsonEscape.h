#pragma once
// A text as the inside of a JSON string literal: quotes and backslashes are
// escaped (a game message's "data" text built by a test).
#include <string>

inline std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}
