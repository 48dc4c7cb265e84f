/*
 * Matches a packet's "evt" against two names and, for "uag", parses the JSON text carried in
 * "data" and hands each amount to the seat it names. The seats belong to the open table screen, so
 * without one the update ends at once. A bad record is skipped alone, while bad "data" ends the
 * whole update.
 */
#include "messages/CommonGameTransportPacketWithStr.h"

#include <string>

#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

// The result tells only that the name matched: a "uag" dropped for bad data still gives true.
bool CommonGameTransportPacketWithStr::SolveCommonevt(const rapidjson::Value& packet) {
    const std::string_view evt = JsonUtil::getStringView(packet, "evt");
    if (evt == "uag") {
        updateUAG(packet);
    } else if (evt == "uvip") {
        updateUVIP(packet);
    } else {
        return false;
    }
    return true;
}

void CommonGameTransportPacketWithStr::updateUAG(const rapidjson::Value& packet) {
    auto* table = dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get());
    if (table == nullptr) return;
    if (!JsonUtil::isString(packet, "data")) {
        engine::log("uag: no data text");
        return;
    }
    // Declared before records, which allocates from it, so that the pool is destroyed last.
    rapidjson::MemoryPoolAllocator<> pool(1024);
    rapidjson::Document records(&pool);
    if (!JsonUtil::parse(JsonUtil::getString(packet, "data"), records) || !records.IsArray()) {
        engine::log("uag: data is not a JSON array");
        return;
    }
    for (rapidjson::SizeType i = 0; i < records.Size(); ++i) {
        const rapidjson::Value* record = JsonUtil::at(records, i);
        // Money is an integer; a fraction or a number past 64 bits is no amount.
        const rapidjson::Value* ag = JsonUtil::member(record, "ag");
        if (!JsonUtil::isString(record, "N") || ag == nullptr || !ag->IsInt64()) {
            engine::log("uag: record %u skipped: no name or no whole amount", static_cast<unsigned>(i));
            continue;
        }
        Player* seat = table->getPlayer(JsonUtil::getString(record, "N"));
        if (seat == nullptr || seat->playerView == nullptr) continue;
        seat->updateMoney(JsonUtil::asInt64(ag), false);
    }
}

void CommonGameTransportPacketWithStr::updateUVIP(const rapidjson::Value&) {}
