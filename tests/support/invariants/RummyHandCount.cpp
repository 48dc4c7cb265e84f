/*
 * Replays JSON game messages, told apart by their "evt" member, into a running copy of the local
 * hand. A message whose required members are missing or of the wrong type changes nothing. A card
 * move counts only for the player whose turn is open, so the other players' turns are followed
 * too, and flags stop a turn from counting twice. A deal of 13, a draw and a discard give sizes
 * 13, 14, 13.
 */
#include "invariants/RummyHandCount.h"

#include <algorithm>
#include <cstdlib>

#include "platform/JsonUtil.h"

namespace tableinvariants {

namespace {
constexpr size_t kHandMost = 14;

bool text(const rapidjson::Value& doc, const char* key, std::string& out) {
    if (!JsonUtil::isString(doc, key)) return false;
    out = JsonUtil::getString(doc, key);
    return true;
}
std::string optionalText(const rapidjson::Value& doc, const char* key) {
    std::string out;
    text(doc, key, out);
    return out;
}
// Every element an int, as the table takes a code list.
bool codes(const rapidjson::Value& doc, const char* key, std::vector<int>& out) {
    // On a bad element, out keeps the codes read so far, so callers must drop it when this returns
    // false.
    const rapidjson::Value* arr = JsonUtil::getArray(doc, key);
    if (arr == nullptr) return false;
    for (const auto& v : arr->GetArray()) {
        if (!v.IsInt()) return false;
        out.push_back(v.GetInt());
    }
    return true;
}
// A "data" member that holds a JSON object text.
bool dataObject(const rapidjson::Value& doc) {
    rapidjson::Document data;
    return JsonUtil::isString(doc, "data") && JsonUtil::parse(JsonUtil::getString(doc, "data"), data) && data.IsObject();
}
}  // namespace

// Naming the current holder again before he has moved changes nothing. Resetting _drew there would
// let a repeated draw message add a second card.
void RummyHandCount::openTurn(const std::string& name) {
    if (name.empty() || (name == _holder && !_moved)) return;
    _holder = name;
    _drew = _moved = false;
}

// Clearing _known makes size() return -1. Callers that know the hand is empty rather than unknown
// set _known again afterwards, which gives 0.
void RummyHandCount::forget(Dealt dealt) {
    _known = false;
    _hand.clear();
    _dealt = dealt;
    _holder.clear();
    _drew = _moved = false;
}

void RummyHandCount::received(const std::string& json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !doc.IsObject()) return;
    const std::string evt = optionalText(doc, "evt");
    std::string name;
    if (evt == "lc") {
        std::vector<int> dealt;
        std::string dealer, next;
        if (!codes(doc, "arr", dealt) || !text(doc, "Dealer", dealer) || !text(doc, "nextTurn", next)) return;
        // While Unsure, no deal is taken; only a valid "finish" or "stable" leads back to No.
        if (_dealt != Dealt::No) {
            // A repeat of the deal, or one after a rebuild the table may hold.
            if (_dealt == Dealt::Unsure) forget(Dealt::Unsure);
            return;
        }
        if (dealt.size() > kHandMost) dealt.resize(kHandMost);
        _hand = dealt;
        _known = true;
        _dealt = Dealt::Yes;
        _holder.clear();
        openTurn(next);
    } else if (evt == "bc" || evt == "ac") {
        if (!text(doc, "N", name) || !JsonUtil::isNumber(doc, "C") || !doc["C"].IsInt()) return;
        // No round dealt: a late draw of a round that ended.
        if (_dealt == Dealt::No || name != _holder || _drew || _moved) return;
        // Only the local player's cards are stored; another holder's draw just sets _drew.
        if (name == _local) {
            if (_hand.size() >= kHandMost) return;
            _hand.push_back(doc["C"].GetInt());
        }
        _drew = true;
    } else if (evt == "dc") {
        std::vector<int> said;
        if (!text(doc, "N", name) || !codes(doc, "C", said)) return;
        if (name != _holder || _moved) return;
        _moved = true;
        // One card or two copies of one.
        if (said.size() > 2) said.resize(2);
        // Each code removes one matching card: from 5, 5, 7 a discard of 5, 5 leaves 7, and a code
        // not in the hand is ignored.
        if (name == _local)
            for (int code : said) {
                if (code < 0) continue;
                auto at = std::find(_hand.begin(), _hand.end(), code);
                if (at != _hand.end()) _hand.erase(at);
            }
        const std::string next = optionalText(doc, "NN");
        // Reopening the turn for the same name would clear _moved, and a repeated discard would
        // count again.
        if (!next.empty() && next != name) openTurn(next);
    } else if (evt == "bd") {
        if (!text(doc, "N", name)) return;
        if (name == _holder) _moved = true;
        // A drop empties the local hand even out of turn; _known stays as it was.
        if (name == _local) _hand.clear();
        const std::string next = optionalText(doc, "NN");
        if (name != next) openTurn(next);
    } else if (evt == "NN") {
        if (text(doc, "data", name)) openTurn(name);
    } else if (evt == "cfd") {
        if (text(doc, "user", name)) openTurn(optionalText(doc, "nextUser"));
    } else if (evt == "finish") {
        rapidjson::Document data;
        if (JsonUtil::isString(doc, "data") && JsonUtil::parse(JsonUtil::getString(doc, "data"), data) && data.IsArray())
            forget(Dealt::No);
    } else if (evt == "timeToStart") {
        // Only an integer countdown ends a round on show.
        if (!JsonUtil::isNumber(doc, "data")) {
            if (!JsonUtil::isString(doc, "data")) return;
            const std::string t = JsonUtil::getString(doc, "data");
            char* end = nullptr;
            std::strtol(t.c_str(), &end, 10);
            // The whole text must be a number: "5" passes, "5s" does not.
            if (t.empty() || end == nullptr || *end != '\0') return;
        }
        if (_dealt == Dealt::Yes) {
            forget(Dealt::No);
            _known = true;
        } else if (_dealt == Dealt::Unsure) {
            // The state stays Unsure, so the size remains -1 after the countdown.
            forget(Dealt::Unsure);
        }
    } else if (evt == "stable") {
        if (!dataObject(doc)) return;
        forget(Dealt::No);
        // The hand is now known to be empty, and the next "lc" will be taken.
        _known = true;
    } else if (evt == "ctable" || evt == "vtable" || evt == "rjtable" || evt == "ltable" || evt == "ltableingame") {
        if (evt == "ltable" || evt == "ltableingame" || dataObject(doc)) forget(Dealt::Unsure);
    }
}

}  // namespace tableinvariants
