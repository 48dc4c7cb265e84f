/*
 * Turns integers, strings and byte lists into big-endian frames and back. Body appends fields to
 * one growing vector and returns itself so that calls chain, and frame() puts the 5-byte head in
 * front. The other way, parseFrame splits a whole frame and Fields walks its body with a cursor
 * that take() moves after checking what is left. The packets functions set class ids and field
 * orders on top of these. Fields keeps a reference to the bytes, so the Frame must outlive the
 * reader.
 */
#include "fakeserver/WireCodec.h"

#include <algorithm>

namespace fakeserver {

Body& Body::u8(uint8_t v) {
    _data.push_back(v);
    return *this;
}

// The shift works on the unsigned twin, which keeps the bit pattern: -2 becomes 0xFFFE and goes
// out as FF FE.
Body& Body::i16(int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    _data.push_back(static_cast<uint8_t>(u >> 8));
    _data.push_back(static_cast<uint8_t>(u));
    return *this;
}

Body& Body::i32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) _data.push_back(static_cast<uint8_t>(u >> shift));
    return *this;
}

Body& Body::i64(int64_t v) {
    const uint64_t u = static_cast<uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8) _data.push_back(static_cast<uint8_t>(u >> shift));
    return *this;
}

// The count travels as unsigned 16 bits although it passes through i16: 40000 bytes give 9C 40.
// The string may hold at most 65535 bytes, the most the count can express.
Body& Body::str(const std::string& v) {
    i16(static_cast<int16_t>(static_cast<uint16_t>(v.size())));
    _data.insert(_data.end(), v.begin(), v.end());
    return *this;
}

Body& Body::bytes(const std::string& v) {
    i32(static_cast<int32_t>(v.size()));
    _data.insert(_data.end(), v.begin(), v.end());
    return *this;
}

// Appends without a count, so a test can lay down fields that the typed calls would not produce.
Body& Body::raw(const Bytes& v) {
    _data.insert(_data.end(), v.begin(), v.end());
    return *this;
}

// On failure neither p nor the cursor changes. _at never passes the end, so the subtraction in
// left() cannot wrap.
bool Fields::take(size_t n, const uint8_t*& p) {
    if (left() < n) return false;
    p = _body.data() + _at;
    _at += n;
    return true;
}

bool Fields::u8(uint8_t& v) {
    const uint8_t* p;
    if (!take(1, p)) return false;
    v = p[0];
    return true;
}

bool Fields::i8(int8_t& v) {
    uint8_t u;
    if (!u8(u)) return false;
    v = static_cast<int8_t>(u);
    return true;
}

bool Fields::i16(int16_t& v) {
    const uint8_t* p;
    if (!take(2, p)) return false;
    v = static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
    return true;
}

bool Fields::i32(int32_t& v) {
    const uint8_t* p;
    if (!take(4, p)) return false;
    // The bytes are widened to uint32_t first: a top byte of 0x80 or more shifted by 24 would not
    // fit an int.
    v = static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    return true;
}

bool Fields::i64(int64_t& v) {
    const uint8_t* p;
    if (!take(8, p)) return false;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u = (u << 8) | p[i];
    v = static_cast<int64_t>(u);
    return true;
}

bool Fields::str(std::string& v) {
    int16_t n;
    const uint8_t* p;
    // The count is read back as unsigned, so 9C 40 means 40000 and not a negative number. When the
    // bytes are short, the cursor has already passed the count, so the reader cannot retry the
    // field.
    if (!i16(n) || !take(static_cast<uint16_t>(n), p)) return false;
    v.assign(reinterpret_cast<const char*>(p), static_cast<uint16_t>(n));
    return true;
}

bool Fields::bytes(std::string& v) {
    int32_t n;
    const uint8_t* p;
    // A negative count is refused before the cast, which would turn -1 into the largest size_t.
    if (!i32(n) || n < 0 || !take(static_cast<size_t>(n), p)) return false;
    v.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
    return true;
}

// The length is written as given and the vector is sized by the body alone: length 100 with an
// empty body yields 5 bytes that claim to be 100.
Bytes frameWithLength(uint32_t length, uint8_t classId, const Body& body) {
    // Sized once and filled in place (GCC 12 at -O2 warns wrongly about an insert into a 5-byte vector).
    Bytes out(5 + body.data().size());
    out[0] = static_cast<uint8_t>(length >> 24);
    out[1] = static_cast<uint8_t>(length >> 16);
    out[2] = static_cast<uint8_t>(length >> 8);
    out[3] = static_cast<uint8_t>(length);
    out[4] = classId;
    std::copy(body.data().begin(), body.data().end(), out.begin() + 5);
    return out;
}

Bytes frame(uint8_t classId, const Body& body) {
    // The 5 covers the length field and the class id, so a body of one i32 gives length 9.
    return frameWithLength(static_cast<uint32_t>(5 + body.data().size()), classId, body);
}

bool parseFrame(const Bytes& bytes, Frame& out) {
    if (bytes.size() < 5) return false;
    out.length = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    // The match must be exact: a short frame and one with bytes of the next frame behind it both
    // fail. out.length is already overwritten by then.
    if (out.length != bytes.size()) return false;
    out.classId = bytes[4];
    out.body.assign(bytes.begin() + 5, bytes.end());
    out.bytes = bytes;
    return true;
}

namespace packets {

Bytes version(int32_t game, int32_t operatorid, int32_t protocol) {
    return frame(0, Body().i32(game).i32(operatorid).i32(protocol));
}

Bytes gameVersion(int32_t game, int32_t operatorid, const std::string& v) {
    return frame(1, Body().i32(game).i32(operatorid).str(v));
}

Bytes ping(int32_t id) { return frame(7, Body().i32(id)); }

Bytes loginResponse(const std::string& screenname, int32_t pid, uint8_t status, int32_t code,
                    const std::string& message, const std::string& data) {
    return frame(11, Body().str(screenname).i32(pid).u8(status).i32(code).str(message).bytes(data));
}

namespace {
// TableSnapshotPacket fields, no params: tableid, address, name, capacity, seated, params.
Body& snapshotFields(Body& b, int32_t tableid, const std::string& address, const std::string& name,
                     int16_t capacity, int16_t seated) {
    return b.i32(tableid).str(address).str(name).i16(capacity).i16(seated).i32(0);
}
}  // namespace

Bytes tableSnapshot(int32_t tableid, const std::string& address, const std::string& name, int16_t capacity,
                    int16_t seated) {
    Body b;
    return frame(143, snapshotFields(b, tableid, address, name, capacity, seated));
}

Bytes tableSnapshotList(const std::vector<int32_t>& tableIds) {
    Body b;
    b.i32(static_cast<int32_t>(tableIds.size()));
    // Each entry differs in its table id alone; all are laid into the same body behind the count.
    for (int32_t id : tableIds) snapshotFields(b, id, "/t", "table", 9, 1);
    return frame(153, b);
}

Bytes gameTransport(int32_t tableid, int32_t pid, const std::string& gamedata) {
    // The closing zero is the field that parseGameTransport reads as reserved.
    return frame(100, Body().i32(tableid).i32(pid).bytes(gamedata).i32(0));
}

Bytes serviceTransport(int32_t pid, int32_t seq, const std::string& service, int8_t idtype,
                       const std::string& servicedata) {
    return frame(101, Body().i32(pid).i32(seq).str(service).i8(idtype).bytes(servicedata).i32(0));
}

Bytes probeStamp(const std::string& name, int64_t timestamp) { return frame(200, Body().str(name).i64(timestamp)); }

bool parseLoginRequest(const Frame& f, LoginRequest& out) {
    if (f.classId != 10) return false;
    Fields in(f.body);
    // && runs left to right, which keeps the wire order and stops at the first short field; fields
    // before it stay filled in. Bytes after the last field are accepted here, while parsePing
    // refuses them.
    return in.str(out.user) && in.str(out.password) && in.i32(out.operatorid) && in.bytes(out.credentials);
}

bool parsePing(const Frame& f, int32_t& id) {
    if (f.classId != 7) return false;
    Fields in(f.body);
    return in.i32(id) && in.left() == 0;
}

bool parseGameTransport(const Frame& f, GameTransport& out) {
    if (f.classId != 100) return false;
    Fields in(f.body);
    return in.i32(out.tableid) && in.i32(out.pid) && in.bytes(out.gamedata) && in.i32(out.reserved);
}

}  // namespace packets
}  // namespace fakeserver
