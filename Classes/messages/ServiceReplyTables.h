#pragma once
// The handler tables of the service reply families, one per source file,
// gathered by HandleServicePacket. Internal to the server message layer.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>
#include <cstdint>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"

#include "messages/HandleServicePacket.h"
#include "messages/ReplyReader.h"

namespace service_replies {

struct Table {
    const HandleServicePacket::Entry* entries;
    size_t size;
};

// "evt" handlers: account, money and rewards; offers, purchases, account
// changes, jackpots and cash-out; mail, chat, friends and lists.
Table accountEvts();
Table purchaseEvts();
Table socialEvts();

// "idevt" handlers, named by the idevt in decimal.
Table numericIdevts();

// Writes the one log line of a dropped reply and returns false when the
// reader met a mistyped member (or holds no object).
bool acceptReply(const ReplyReader& reader, const char* kind);

// Builds one record per element of an array of objects, in order, into out.
// False (logged once, out as it was) when rows is not an array or an element
// is not an object or has a mistyped member.
template <class Record, class Build>
bool readRows(const rapidjson::Value* rows, const char* kind, std::vector<Record>& out, Build build) {
    if (rows == nullptr || !rows->IsArray()) {
        engine::log("service reply %s dropped: its list is not an array", kind);
        return false;
    }
    std::vector<Record> built;
    built.reserve(rows->Size());
    for (rapidjson::SizeType i = 0; i < rows->Size(); ++i) {
        ReplyReader row(JsonUtil::at(rows, i));
        Record record = build(row);
        if (!acceptReply(row, kind)) return false;
        built.push_back(std::move(record));
    }
    out = std::move(built);
    return true;
}

// a + b, held at the ends of the 64-bit range instead of wrapping.
inline int64_t addMoney(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}  // namespace service_replies
