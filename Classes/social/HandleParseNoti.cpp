/*
 * Turns a JSON event into notices kept in GameConfigManager and opens the first one. handle
 * replaces the stored list, and readNotice decides which elements enter it and with which buttons.
 * showNotiView first drops finished views and then opens one, while showNextNotiView only opens,
 * leaving earlier views untouched. countView and countClick keep totals per id in the same shared
 * config and report them; a click adds to a total only when the id was viewed before.
 */
#include "social/HandleParseNoti.h"

#include <algorithm>

#include "core/GameConfigManager.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "platform/Tracking.h"
#include "social/NotiView.h"
#include "social/SocialRules.h"
#include "ui/GameUIManager.h"

namespace {

using Value = rapidjson::Value;

// Two numbers of an array of at least two elements.
bool readPair(const Value& owner, const char* key, float& x, float& y) {
    // x and y are written only when both values are numbers, so a bad pair leaves the caller's
    // defaults whole: [90, 120] is taken, ["90", 120] changes neither. Further elements are
    // ignored.
    const Value* a = JsonUtil::getArray(owner, key);
    if (a == nullptr || a->Size() < 2 || !(*a)[0].IsNumber() || !(*a)[1].IsNumber()) return false;
    x = static_cast<float>((*a)[0].GetDouble());
    y = static_cast<float>((*a)[1].GetDouble());
    return true;
}

std::string textOf(const Value& owner, const char* key, const std::string& def = "") {
    // A value of another type counts as missing, so it gives the default and does not reject the
    // notice.
    return JsonUtil::isString(owner, key) ? JsonUtil::getString(owner, key) : def;
}

// Has no failure result: a field that is missing or of the wrong type falls back to its default or
// to empty text, and the button is still returned.
NotiViewButton readButton(const Value& b) {
    NotiViewButton out;
    out.type = textOf(b, "type");
    readPair(b, "pos", out.posX, out.posY);
    if (JsonUtil::isBool(b, "showTextButton")) out.showTextButton = JsonUtil::getBool(b, "showTextButton");
    out.btn = textOf(b, "btn");
    if (JsonUtil::isBool(b, "isClose")) out.isClose = JsonUtil::getBool(b, "isClose");
    // Accepts text or a whole number that fits an int: 50000 becomes "50000", while 1.5 or
    // 3000000000 leaves the default.
    const Value* amount = JsonUtil::member(b, "amount");
    if (amount != nullptr && amount->IsString())
        out.amount = amount->GetString();
    else if (amount != nullptr && amount->IsInt())
        out.amount = std::to_string(amount->GetInt());
    out.itemID = textOf(b, "itemID");
    out.value = textOf(b, "value");
    if (JsonUtil::isNumber(b, "ccost")) out.ccost = JsonUtil::getInt(b, "ccost");
    out.bonus = textOf(b, "bonus");
    if (JsonUtil::isNumber(b, "suggestBet")) out.suggestBet = JsonUtil::getInt(b, "suggestBet");
    if (const Value* targets = JsonUtil::getArray(b, SocialRules::kSmsTargetsKey)) {
        for (const Value& t : targets->GetArray()) {
            if (!t.IsObject()) continue;
            out.listSomoso.push_back({textOf(t, "add"), textOf(t, "syntax"), textOf(t, SocialRules::kSmsTargetUrlKey)});
        }
    }
    out.urllink = textOf(b, "urllink");
    if (JsonUtil::isBool(b, "isFull")) out.isFull = JsonUtil::getBool(b, "isFull");
    readPair(b, "size", out.sizeX, out.sizeY);
    out.urlPopup = textOf(b, SocialRules::kSmsPopupKey);
    if (JsonUtil::isNumber(b, "styleButton")) out.styleButton = JsonUtil::getInt(b, "styleButton");
    return out;
}

}  // namespace

// No list, null or an empty array means no restriction. With prov1 at 5, [3, 5] passes, but ["5"]
// fails because only integers are compared, and a value that is not an array fails outright.
bool HandleParseNoti::providerPasses(const Value& item) {
    const Value* prov = JsonUtil::member(item, "prov");
    if (prov == nullptr || prov->IsNull()) return true;
    if (!prov->IsArray()) return false;
    if (prov->Empty()) return true;
    GameConfigManager* config = GameConfigManager::getInstance();
    for (const Value& p : prov->GetArray()) {
        if (!p.IsInt()) continue;
        if (p.GetInt() == config->prov1 || p.GetInt() == config->prov2) return true;
    }
    return false;
}

// On false, out may already be partly filled, so the caller must discard it.
bool HandleParseNoti::readNotice(const Value& item, NotiViewData& out) {
    if (!JsonUtil::isNumber(item, "type") || !JsonUtil::isArray(item, "arrButton")) {
        engine::log("notice skipped: \"type\" or \"arrButton\" has the wrong type");
        return false;
    }
    out.type = JsonUtil::getInt(item, "type");
    if (out.type != 20) return false;
    if (!providerPasses(item)) return false;
    out.id = textOf(item, "_id");
    if (JsonUtil::isBool(item, "allowClose")) out.allowClose = JsonUtil::getBool(item, "allowClose");
    if (!JsonUtil::isString(item, "url")) {
        engine::log("notice skipped: no picture URL");
        return false;
    }
    out.url = JsonUtil::getString(item, "url");
    readPair(item, "posButtonClose", out.posButtonCloseX, out.posButtonCloseY);
    // Turning SMS off drops only the buttons of that type; the notice itself is kept, even if no
    // button remains.
    const bool smsOn = GameConfigManager::getInstance()->isPayP[0];
    // The array is known to exist here because the first check of this method requires it.
    for (const Value& b : JsonUtil::getArray(item, "arrButton")->GetArray()) {
        if (!b.IsObject()) {
            engine::log("notice button skipped: not an object");
            continue;
        }
        NotiViewButton button = readButton(b);
        if (button.type == SocialRules::kSmsType && !smsOn) continue;
        out.listButton.push_back(std::move(button));
    }
    return true;
}

void HandleParseNoti::handle(std::string json) {
    rapidjson::Document doc;
    if (!JsonUtil::parse(json, doc) || !doc.IsObject()) {
        engine::log("notice event is not a JSON object; ignored");
        return;
    }
    const Value* event = JsonUtil::member(doc, "event");
    if (event == nullptr || event->IsNull()) return;
    engine::log("notice event: %s", json.c_str());
    if (!event->IsString()) return;
    const std::string name = event->GetString();
    GameConfigManager* config = GameConfigManager::getInstance();
    if (name != "news" || !config->gamenotification) return;
    // Cleared before the data is checked, so a news event without usable data leaves the list
    // empty.
    config->listNotiViewData.clear();
    const Value* data = JsonUtil::member(doc, "data");
    if (data == nullptr || data->IsNull()) return;
    if (!data->IsArray()) {
        engine::log("notice event: \"data\" is not an array; ignored");
        return;
    }
    for (const Value& item : data->GetArray()) {
        // A missing or null field ends the whole scan, while one of the wrong type costs only its
        // own element in readNotice. If the third element has no type, the first two may stay
        // stored but nothing opens.
        const Value* type = JsonUtil::member(item, "type");
        const Value* buttons = JsonUtil::member(item, "arrButton");
        if (type == nullptr || type->IsNull() || buttons == nullptr || buttons->IsNull()) {
            // The scan ends here; what is kept stays, and nothing is shown.
            return;
        }
        // Past the bound the scan only looks for the element that ends it.
        if (config->listNotiViewData.size() >= kMaxNotices) continue;
        // A new object for each element, so values left by a rejected notice cannot leak into the
        // next.
        NotiViewData notice;
        if (readNotice(item, notice)) config->listNotiViewData.push_back(std::move(notice));
    }
    if (!config->listNotiViewData.empty()) showNotiView(0);
}

void HandleParseNoti::showNotiView(int index) {
    if (!GameConfigManager::getInstance()->isBn) return;
    forgetClosedViews();
    showNextNotiView(index);
}

// A view is kept while it has a parent, is loading or waits in listNotiView. Erasing gives up this
// list's reference, which may destroy the view.
void HandleParseNoti::forgetClosedViews() {
    GameUIManager* ui = GameUIManager::getInstance();
    auto& built = ui->listNotiViewShown;
    built.erase(std::remove_if(built.begin(), built.end(),
                               [ui](const engine::RefPtr<NotiView>& v) {
                                   if (v.get() == nullptr || v->isRemoved()) return true;
                                   if (v->getParent() != nullptr || v->isLoading()) return false;
                                   return std::none_of(
                                       ui->listNotiView.begin(), ui->listNotiView.end(),
                                       [&v](const engine::RefPtr<NotiView>& q) { return q.get() == v.get(); });
                               }),
                built.end());
}

void HandleParseNoti::showNextNotiView(int index) {
    if (!GameConfigManager::getInstance()->isBn) return;
    // Reset so that create starts without a current notice; the earlier view is not closed by
    // this.
    NotiView::instance = nullptr;
    NotiView* view = NotiView::create();
    if (view == nullptr) return;
    view->setName("NOTIVIEW");
    view->setTag(kTagNotiView);
    view->setPosition(0.f, 0.f);
    // Kept before initData: a cached picture builds the next notice at once.
    GameUIManager::getInstance()->listNotiViewShown.emplace_back(view);
    view->initData(index);
}

// The first showing adds the id to both lists, and later ones raise the count in its banner
// record, so the third showing reports 3. The two lists must be changed together: an id without
// its record would report 1 each time.
void HandleParseNoti::countView(const std::string& id) {
    GameConfigManager* config = GameConfigManager::getInstance();
    int number = 1;
    if (std::find(config->listNotiIdShown.begin(), config->listNotiIdShown.end(), id) ==
        config->listNotiIdShown.end()) {
        config->listNotiIdShown.push_back(id);
        ViewBanner banner;
        banner.id = id;
        banner.views = 1;
        config->listViewBanner.push_back(banner);
    } else {
        for (ViewBanner& b : config->listViewBanner)
            if (b.id == id) number = ++b.views;
    }
    Tracking::sendTrackBanner(1, id, number);
}

// Needs the record made by countView: two clicks after a showing report 1 and then 2, while an id
// never shown reports 0 and gains no record. The id is stored in urlWebViewPay in either case.
void HandleParseNoti::countClick(const std::string& id) {
    GameConfigManager* config = GameConfigManager::getInstance();
    config->urlWebViewPay = id;
    int number = 0;
    for (ViewBanner& b : config->listViewBanner)
        if (b.id == id) number = ++b.clicks;
    Tracking::sendTrackBanner(2, id, number);
}
