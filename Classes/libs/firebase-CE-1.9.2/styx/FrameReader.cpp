/*
 * Gathers one frame at a time in a buffer that also holds the length bytes. prepare() lends the
 * tail of that buffer, and commit() keeps what arrived and moves the state from length to body to
 * complete; feed() loops over the two. After a complete frame or a refused length no more room is
 * given until takeFrame() or reset().
 */
#include "styx/FrameReader.h"

#include <algorithm>
#include <cstring>

namespace styx {

size_t FrameReader::stillNeeded() const {
    switch (_state) {
        case State::Length: return 4 - _frame.size();
        case State::Body: return static_cast<size_t>(_length) - _frame.size();
        default: return 0;
    }
}

unsigned char* FrameReader::prepare(size_t maxBytes, size_t& n) {
    // Drop room a previous prepare gave but commit did not use.
    _frame.resize(_frame.size() - _room);
    _room = 0;
    n = std::min(stillNeeded(), maxBytes);
    if (n == 0) return nullptr;
    const size_t at = _frame.size();
    _frame.resize(at + n);
    _room = n;
    return _frame.data() + at;
}

void FrameReader::commit(size_t got) {
    got = std::min(got, _room);
    // A short read gives back the unused room: with 100 bytes lent and 30 received, the last 70
    // are cut off.
    _frame.resize(_frame.size() - (_room - got));
    _room = 0;
    if (_state == State::Length && _frame.size() == 4) {
        _length = (static_cast<uint32_t>(_frame[0]) << 24) | (static_cast<uint32_t>(_frame[1]) << 16) |
                  (static_cast<uint32_t>(_frame[2]) << 8) | static_cast<uint32_t>(_frame[3]);
        // The length counts its own four bytes, already in the buffer: 00 00 00 0A leaves six to
        // come.
        _state = isValidLength(_length) ? State::Body : State::BadLength;
    }
    if (_state == State::Body && _frame.size() == _length) _state = State::Complete;
}

size_t FrameReader::feed(const unsigned char* data, size_t n) {
    size_t taken = 0;
    while (taken < n) {
        size_t room = 0;
        unsigned char* into = prepare(n - taken, room);
        if (into == nullptr) break;
        std::memcpy(into, data + taken, room);
        commit(room);
        taken += room;
    }
    return taken;
}

StyxBuffer FrameReader::takeFrame() {
    StyxBuffer frame;
    // Must come before reset(), which frees the buffer. In any other state the result is empty and
    // a partial frame is dropped.
    if (_state == State::Complete) frame.swap(_frame);
    reset();
    return frame;
}

void FrameReader::reset() {
    StyxBuffer().swap(_frame);  // a dropped frame gives its memory back
    _length = 0;
    _room = 0;
    _state = State::Length;
}

}  // namespace styx
