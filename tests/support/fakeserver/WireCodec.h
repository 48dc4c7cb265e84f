#pragma once
// The test side's own Firebase frame codec, written from the wire tables and
// sharing nothing with the client's classes, so a mistake made the same way
// on both sides cannot hide. A frame: 4-byte big-endian total length (itself
// included), 1-byte class id, the fields; numbers big-endian; a string is a
// 16-bit count and its bytes; a byte list or list is a 32-bit count and its
// elements; an enumerated field is one unsigned byte.

#include <cstdint>
#include <string>
#include <vector>

namespace fakeserver {

using Bytes = std::vector<uint8_t>;

struct Frame {
    uint32_t length = 0;
    uint8_t classId = 0;
    Bytes body;   // the fields
    Bytes bytes;  // the whole frame as it travelled
};

// Builds the fields of a frame.
class Body {
public:
    Body& u8(uint8_t v);
    Body& i8(int8_t v) { return u8(static_cast<uint8_t>(v)); }
    Body& boolean(bool v) { return u8(v ? 1 : 0); }
    Body& i16(int16_t v);
    Body& i32(int32_t v);
    Body& i64(int64_t v);
    Body& str(const std::string& v);
    Body& bytes(const std::string& v);  // byte list
    Body& raw(const Bytes& v);
    const Bytes& data() const { return _data; }

private:
    Bytes _data;
};

// Reads the fields of a frame; every read fails (false) past the end.
class Fields {
public:
    explicit Fields(const Bytes& body) : _body(body) {}
    bool u8(uint8_t& v);
    bool i8(int8_t& v);
    bool i16(int16_t& v);
    bool i32(int32_t& v);
    bool i64(int64_t& v);
    bool str(std::string& v);
    bool bytes(std::string& v);
    size_t left() const { return _body.size() - _at; }

private:
    bool take(size_t n, const uint8_t*& p);
    const Bytes& _body;
    size_t _at = 0;
};

// A frame with the right length.
Bytes frame(uint8_t classId, const Body& body);
// A frame whose length bytes say whatever the test wants.
Bytes frameWithLength(uint32_t length, uint8_t classId, const Body& body);
// Splits a whole frame into its parts; false when it is not one.
bool parseFrame(const Bytes& bytes, Frame& out);

// The packets the tests exchange (class ids and field orders of the tables).
namespace packets {

Bytes version(int32_t game, int32_t operatorid, int32_t protocol);                              // 0
Bytes gameVersion(int32_t game, int32_t operatorid, const std::string& version);                // 1
Bytes ping(int32_t id);                                                                          // 7
Bytes loginResponse(const std::string& screenname, int32_t pid, uint8_t status, int32_t code,   // 11
                    const std::string& message, const std::string& data);
Bytes tableSnapshot(int32_t tableid, const std::string& address, const std::string& name,       // 143
                    int16_t capacity, int16_t seated);
Bytes tableSnapshotList(const std::vector<int32_t>& tableIds);                                   // 153
Bytes gameTransport(int32_t tableid, int32_t pid, const std::string& gamedata);                 // 100
Bytes serviceTransport(int32_t pid, int32_t seq, const std::string& service, int8_t idtype,     // 101
                       const std::string& servicedata);
Bytes probeStamp(const std::string& name, int64_t timestamp);                                    // 200

struct LoginRequest {
    std::string user;
    std::string password;
    int32_t operatorid = 0;
    std::string credentials;
};
bool parseLoginRequest(const Frame& frame, LoginRequest& out);  // 10
bool parsePing(const Frame& frame, int32_t& id);                // 7

struct GameTransport {
    int32_t tableid = 0;
    int32_t pid = 0;
    std::string gamedata;
    int32_t reserved = 0;
};
bool parseGameTransport(const Frame& frame, GameTransport& out);  // 100

}  // namespace packets
}  // namespace fakeserver
