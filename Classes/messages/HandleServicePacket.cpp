/*
 * Routes parsed service replies to handlers by name. Two lookups, one for text "evt" names and one
 * for numeric "idevt" values, are each built from handler tables on first use and then only read.
 * handle and handleId search them and pass the whole document on; a name that is not found is
 * logged and nothing more runs.
 */
#include "messages/HandleServicePacket.h"

#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "messages/ServiceReplyTables.h"
#include "platform/JsonUtil.h"
#include "wallet/Football_JSONParser.h"

namespace {

using Lookup = std::unordered_map<std::string, HandleServicePacket::Handler>;

void ignore(const rapidjson::Value&) {}

// Evts the server sends that need nothing from the client.
const HandleServicePacket::Entry kIgnoredEvts[] = {
    {"0", ignore},  {"2", ignore},  {"getLR", ignore}, {"15", ignore},  {"ca", ignore},
    {"selectR", ignore}, {"3", ignore}, {"fb", ignore}, {"pf", ignore}, {"SAOFF", ignore},
    {"am", ignore}, {"100", ignore}, {"cv", ignore},   {"checkPass", ignore}, {"topgamer", ignore},
};

void add(Lookup& lookup, service_replies::Table table) {
    // emplace keeps the first handler of a name, so the order of the add calls matters: an ignored
    // name goes in first and wins over the same name in a family table.
    for (size_t i = 0; i < table.size; ++i) lookup.emplace(table.entries[i].name, table.entries[i].handler);
}

// Every evt handler, filled in one place.
const Lookup& evtLookup() {
    static const Lookup lookup = [] {
        Lookup l;
        add(l, {kIgnoredEvts, sizeof(kIgnoredEvts) / sizeof(kIgnoredEvts[0])});
        add(l, service_replies::accountEvts());
        add(l, service_replies::purchaseEvts());
        add(l, service_replies::socialEvts());
        return l;
    }();
    return lookup;
}

const Lookup& idevtLookup() {
    static const Lookup lookup = [] {
        Lookup l;
        add(l, service_replies::numericIdevts());
        return l;
    }();
    return lookup;
}

}  // namespace

namespace service_replies {

// Lets a handler stop before it changes anything. The reader's failure is logged here, and the
// object test only picks which of the two messages fits.
bool acceptReply(const ReplyReader& reader, const char* kind) {
    if (reader.ok()) return true;
    if (!reader.isObject())
        engine::log("service reply %s dropped: not an object", kind);
    else
        engine::log("service reply %s dropped: member \"%s\" has the wrong type", kind, reader.badKey().c_str());
    return false;
}

}  // namespace service_replies

void HandleServicePacket::handle(const rapidjson::Value& document) {
    // Comes before the "evt" test, so a reply without a text "evt" still reaches the football
    // parser.
    Football_JSONParser::handleFootballData(document);
    if (!JsonUtil::isString(document, "evt")) return;
    const std::string evt = JsonUtil::getString(document, "evt");
    engine::log("========EVT:   %s", evt.c_str());
    const Lookup& lookup = evtLookup();
    const auto it = lookup.find(evt);
    if (it != lookup.end()) it->second(document);
}

void HandleServicePacket::handleId(const rapidjson::Value& document) {
    ReplyReader reader(document);
    const int idevt = reader.int32("idevt");
    engine::log("========EVT:   %d", idevt);
    const Lookup& lookup = idevtLookup();
    // The keys are texts, so idevt 12 is searched as "12".
    const auto it = lookup.find(std::to_string(idevt));
    if (it != lookup.end()) it->second(document);
}

bool HandleServicePacket::isKnownEvt(const std::string& evt) { return evtLookup().count(evt) != 0; }

bool HandleServicePacket::isKnownIdevt(int idevt) { return idevtLookup().count(std::to_string(idevt)) != 0; }
