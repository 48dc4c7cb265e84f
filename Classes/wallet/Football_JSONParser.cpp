/*
 * Turns football replies into popup rows and a new chip balance. handleFootballData() picks the
 * handler by "evt"; onData() then decodes the "data" text, maps its objects to rows and has the
 * popup found through getInstance() rebuild the matching tab. List data is dropped when no popup
 * is open, whereas a bet reply still updates the user's balance.
 */
#include "wallet/Football_JSONParser.h"

#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "messages/ReplyReader.h"
#include "platform/JsonUtil.h"
#include "ui/GameUIManager.h"
#include "wallet/FootballView.h"
#include "wallet/WalletRules.h"

int Football_JSONParser::seenCount = 0;

namespace {

// Builds a row from one match object. Time type 1 gives the single-line form, so 19:05 on 3 April
// in local time reads "19:05 03/04".
structLive liveOf(const rapidjson::Value& v) {
    ReplyReader r(v);
    structLive m;
    // Each name is read only when its key is there; otherwise the member keeps its empty default.
    if (r.present("TeamA")) m.TeamA = r.text("TeamA");
    if (r.present("TeamB")) m.TeamB = r.text("TeamB");
    m.Win = r.real("Win");
    m.Lost = r.real("Lost");
    m.Result = r.int32("Result");
    m.RateA1 = r.real("RateA1");
    m.RateA2 = r.real("RateA2");
    m.ResultB1 = r.int32("ResultB1");
    m.ResultB2 = r.int32("ResultB2");
    m.time = Football_JSONParser::convertTime(static_cast<long long>(r.int64("T")), 1);
    m.MatchStatus = r.int32("MatchStatus");
    m.Id = r.int32("Id");
    return m;
}

// Builds a row from one past bet. Time type 11 puts the hour above the date, on two lines.
structHistory historyOf(const rapidjson::Value& v) {
    ReplyReader r(v);
    structHistory h;
    h.TeamA = r.text("TeamA");
    h.TeamB = r.text("TeamB");
    h.RateA1 = r.real("RateA1");
    h.RateA2 = r.real("RateA2");
    h.Time = Football_JSONParser::convertTime(static_cast<long long>(r.int64("Time")), 11);
    h.BetA = r.int64("BetA");
    h.BetB = r.int64("BetB");
    h.Win = r.int64("Win");
    h.B1 = r.int32("B1");
    h.B2 = r.int32("B2");
    h.RateA = r.real("RateA");
    h.RateB = r.real("RateB");
    h.Result = r.flag("Result");
    const rapidjson::Value* lines = JsonUtil::getArray(v, "StrBet");
    for (size_t i = 0; i < JsonUtil::size(lines); ++i) {
        const rapidjson::Value* line = JsonUtil::at(lines, i);
        // Elements that are not strings are skipped, so ["a", 5, "b"] yields two entries and later
        // ones move up.
        if (line != nullptr && line->IsString()) h.StrBet.push_back(JsonUtil::asString(line));
    }
    return h;
}

stRank rankOf(const rapidjson::Value& v) {
    ReplyReader r(v);
    stRank s;
    s.Username = r.text("Username");
    s.Score = r.int32("Score");
    s.Avatar = r.int32("Avatar");
    s.AG = r.int64("AG");
    s.FacebookID = r.text("FacebookID");
    return s;
}

// Works with or without an open popup. The balance is set before updateMoney() and
// updateChipAfterBet() run, so both run with the new value in place.
void onBet(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    GameUIManager::getInstance()->showToast(r.text("Cmd"));
    // The balance is applied only when the server sends one.
    const std::optional<int64_t> ag = r.balance("AG");
    // The second test keeps the log for a value that is present but unusable; a reply without "AG"
    // passes silently.
    if (!ReplyReader::apply(ag, GamePlayManager::getInstance()->user->ag) && r.present("AG"))
        engine::log("betfootball: \"AG\" is not a whole number; balance kept");
    GameUIManager::getInstance()->updateMoney(0);
    if (FootballView* view = FootballView::getInstance()) view->updateChipAfterBet();
}

void onData(const rapidjson::Value& reply) {
    FootballView* view = FootballView::getInstance();
    // A list that arrives after the popup has gone ends here, before the progress layer is
    // touched.
    if (view == nullptr) return;
    GameUIManager::getInstance()->closeProgressLayer();
    ReplyReader r(reply);
    const int type = r.int32("type");
    const rapidjson::Value* data = JsonUtil::member(reply, "data");
    // No data can take three forms: the key is missing, its value is a JSON null, or it is a
    // string holding the word null.
    const bool none = data == nullptr || data->IsNull() || (data->IsString() && JsonUtil::asString(data) == "null");
    if (none) {
        // Without data, type 2 clears the history and rebuilds its tab; for other types the
        // existing rows and nodes stay.
        if (type == 2) {
            view->listHistory.clear();
            if (view->nodeHistory != nullptr) view->nodeHistory->removeAllChildren();
            view->isLoadHistory = false;
            view->initHistory();
        }
        return;
    }
    rapidjson::Document doc;
    // The array comes as JSON text inside a string and needs a second parse. If that fails or
    // gives no array, count is 0 and Size() is not called; the cases below then clear their list
    // and build an empty tab.
    const bool parsed = data->IsString() && JsonUtil::parse(JsonUtil::asString(data), doc) && doc.IsArray();
    const size_t count = parsed ? doc.Size() : 0;
    switch (type) {
        case 1:
            view->listLive.clear();
            for (size_t i = 0; i < count; ++i) {
                // Elements that are not objects are skipped, so an array of two objects and a
                // number gives two rows.
                if (!doc[static_cast<rapidjson::SizeType>(i)].IsObject()) continue;
                view->listLive.push_back(liveOf(doc[static_cast<rapidjson::SizeType>(i)]));
                engine::log("count datafootball = %d", static_cast<int>(i));
            }
            if (view->nodeListBet != nullptr) view->nodeListBet->removeAllChildren();
            view->initListBet();
            view->isLoadLive = true;
            // Runs last, with null in place of a button, once the rows, the node and the flag are
            // ready.
            view->onListBet(nullptr);
            break;
        case 8:
        case 9:
        case 10:
            view->listRank.clear();
            // Set before initTop(), so the tab is built with the type that matches the new rows.
            view->rankType = type;
            if (view->nodeTop != nullptr) view->nodeTop->removeAllChildren();
            for (size_t i = 0; i < count; ++i)
                if (doc[static_cast<rapidjson::SizeType>(i)].IsObject())
                    view->listRank.push_back(rankOf(doc[static_cast<rapidjson::SizeType>(i)]));
            view->initTop();
            break;
        case 11:
            view->listHistory.clear();
            if (view->nodeHistory != nullptr) view->nodeHistory->removeAllChildren();
            for (size_t i = 0; i < count; ++i)
                if (doc[static_cast<rapidjson::SizeType>(i)].IsObject())
                    view->listHistory.push_back(historyOf(doc[static_cast<rapidjson::SizeType>(i)]));
            view->isLoadHistory = false;
            view->initHistory();
            break;
        default:
            break;
    }
}

}  // namespace

void Football_JSONParser::handleFootballData(const rapidjson::Value& reply) {
    // Counted before the checks below, so a reply that is no object or has another "evt" counts
    // too.
    ++seenCount;
    if (!reply.IsObject()) return;
    const std::string evt = JsonUtil::getString(reply, "evt");
    if (evt == "betfootball") onBet(reply);
    else if (evt == "datafootball") onData(reply);
}

std::string Football_JSONParser::convertTime(long long ms, int type) { return WalletRules::convertTime(ms, type); }
