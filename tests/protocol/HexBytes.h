/*
 * Converts between hex text and bytes, so that tests can write whole frames as readable strings
 * and compare them exactly.
 */
#pragma once
// "00 00 00 09 07" <-> bytes, for byte-exact expectations.

#include <cstdio>
#include <string>
#include <vector>

namespace prototest {

inline std::vector<unsigned char> hex(const std::string& text) {
    std::vector<unsigned char> out;
    int nibbles = 0;
    unsigned value = 0;
    // Characters that are not hex digits are skipped even inside a pair, and a last digit without
    // a partner is dropped: "0 9 7" gives the single byte 09.
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        value = value * 16 + static_cast<unsigned>(v);
        if (++nibbles == 2) {
            out.push_back(static_cast<unsigned char>(value));
            nibbles = 0;
            value = 0;
        }
    }
    return out;
}

inline std::string toHex(const std::vector<unsigned char>& bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A space, two digits and the closing zero fill the four bytes of buf exactly.
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

}  // namespace prototest
