// The store, benefit, cash-out and blacklist documents. Each parser empties
// the lists it owns before it parses, so a document that does not parse
// leaves them empty (the blacklist, which changes nothing then, excepted).
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/ConfigDocCheck.h"
#include "frontend/ConfigKeys.h"
#include "frontend/LoadingGame.h"
#include "platform/JsonUtil.h"
#include "ui/GameUIManager.h"

namespace {

using Value = rapidjson::Value;

// An explicit null counts as missing, so guarded fields treat "key": null and an absent key alike.
// A member of an unexpected type still counts as present and goes on to the JsonUtil getters.
bool present(const Value& doc, const std::string& key) {
    const Value* v = JsonUtil::member(doc, key);
    return v != nullptr && !v->IsNull();
}

// Elements of the array member key that are objects, in order.
template <typename F>
void eachObject(const Value* parent, const std::string& key, F f) {
    const Value* list = JsonUtil::getArray(parent, key);
    for (size_t i = 0; i < JsonUtil::size(list); ++i) {
        const Value* v = JsonUtil::at(list, i);
        // Skipped elements leave no gap: [{..}, 5, {..}] calls f twice, so a list built through
        // here can be shorter than the document's array.
        if (v->IsObject()) f(*v);
    }
}

// Converts each element whatever its type, so length and positions match the document, unlike
// eachObject, which drops elements.
std::vector<int64_t> int64s(const Value* list) {
    std::vector<int64_t> out;
    for (size_t i = 0; i < JsonUtil::size(list); ++i) out.push_back(JsonUtil::asInt64(JsonUtil::at(list, i)));
    return out;
}

// Copies partner and payType from the group, so both must be set on the group before its first
// offer is built. The cost and productId fields are left alone here; only the store products in
// handleConfig_4 fill them.
std::shared_ptr<P1Item> offerOf(const Value& v, const CardItem& group) {
    auto item = std::make_shared<P1Item>();
    item->amount = JsonUtil::getInt(v, "amount");
    item->chip = JsonUtil::getInt64(v, "chip");
    item->percentBonus = JsonUtil::getInt(v, "percentBonus");
    item->localCurency = JsonUtil::getString(v, "localCurency");
    item->gameCurency = JsonUtil::getString(v, "gameCurency");
    item->mDisplay = JsonUtil::getString(v, "mDisplay");
    item->mDisplayAmount = JsonUtil::getString(v, "mDisplayAmount");
    item->mDisplayBaseChip = JsonUtil::getString(v, "mDisplayBaseChip");
    item->baseChip = JsonUtil::getInt64(v, "baseChip");
    item->diamondBonus = JsonUtil::getInt64(v, "diamondBonus");
    item->partner = group.partner;
    item->payType = group.payType;
    return item;
}

// Suffix of the product id for packages whose products are numbered by price step: cost 20 gives
// 4. Costs without a step, 2 among them, share the 0.
int indexByCost(int cost) {
    switch (cost) {
        case 1: return 1;
        case 5: return 2;
        case 10: return 3;
        case 20: return 4;
        case 50: return 5;
        case 100: return 6;
        default: return 0;
    }
}

// Price text used as the product id's suffix for the edition package: cost 5 gives "4.99". Unlike
// indexByCost it has an entry for cost 2; an unlisted cost gives an empty text.
std::string priceByCost(int cost) {
    switch (cost) {
        case 1: return "0.99";
        case 2: return "1.99";
        case 5: return "4.99";
        case 10: return "9.99";
        case 20: return "19.99";
        case 50: return "49.99";
        case 100: return "99.99";
        default: return "";
    }
}

}  // namespace

// Rebuilds listCardItem by slot: 0 to 2 take the partner lists A, B and C, 3 the second channel
// and 4 the store products. A slot whose key is missing or null stays empty.
void LoadingGame::handleConfig_4(std::string text) {
    engine::logLine("cf4 = ", text);
    GameConfigManager* c = GameConfigManager::getInstance();
    // The branches below only append, so without this each reload would add the same groups a
    // second time.
    for (auto& list : c->listCardItem) list.clear();
    rapidjson::Document doc;
    // Leaving here also skips the refreshGame call at the end, so a document that does not parse
    // empties the lists without asking for a home-screen rebuild.
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("handleConfig_4 parse error");
        return;
    }

    // Store products: one group, each offer named for the store by its cost.
    if (present(doc, ConfigKeys::storeList(0))) {
        CardItem group;
        group.partner = "IAP";
        group.payType = -1;
        const std::string& package = c->bundleID;
        // Picks one of three product-id schemes by package. For cost 10 an index package gives
        // package + ".3", the edition package gives its prefix + ".9.99", and any other gives
        // package + ".10". The empty test keeps an unset edition package from matching an empty
        // bundleID.
        const bool byIndex = package == "dremasol.velmarosti.pzt" || package == "mm.quorvel.vevi.velmarosti";
        const bool byPrice = !byIndex && !ConfigKeys::editionPackage().empty() && package == ConfigKeys::editionPackage();
        eachObject(&doc, ConfigKeys::storeList(0), [&](const Value& v) {
            const int cost = JsonUtil::getInt(v, "cost");
            // The index scheme has no number for cost 2, so the offer is left out before it could
            // take the 0 of an unlisted cost. The other two schemes keep it.
            if (byIndex && cost == 2) return;
            std::shared_ptr<P1Item> item = offerOf(v, group);
            item->cost = cost;
            if (byIndex) item->productId = package + "." + std::to_string(indexByCost(cost));
            else if (byPrice) item->productId = ConfigKeys::editionProductPrefix() + "." + priceByCost(cost);
            else item->productId = package + "." + std::to_string(cost);
            group.items.push_back(std::move(item));
        });
        // The group is added whenever the key is present, even if no element gave an offer, so
        // readers must expect a group with an empty items list.
        c->listCardItem[4].push_back(std::move(group));
    }
    // Second channel: one flat group.
    if (present(doc, ConfigKeys::storeList(1))) {
        CardItem group;
        group.partner = ConfigKeys::storePartner2();
        group.payType = -1;
        // The callback appends to group.items while offerOf reads the same group. That works
        // because offerOf touches only partner and payType, which do not change during the loop.
        eachObject(&doc, ConfigKeys::storeList(1), [&](const Value& v) { group.items.push_back(offerOf(v, group)); });
        c->listCardItem[3].push_back(std::move(group));
    }
    // Partner lists A, B, C: one group per element.
    for (int list = 0; list < 3; ++list) {
        // Key and slot are two apart: storeList(2) fills listCardItem[0] and storeList(4) fills
        // listCardItem[2]. A new partner list needs both sides moved together.
        const std::string& key = ConfigKeys::storeList(2 + list);
        if (!present(doc, key)) continue;
        eachObject(&doc, key, [&](const Value& g) {
            CardItem group;
            group.partner = JsonUtil::getString(g, "partner");
            group.payType = JsonUtil::getInt(g, "payType");
            eachObject(&g, "items", [&](const Value& v) { group.items.push_back(offerOf(v, group)); });
            c->listCardItem[list].push_back(std::move(group));
        });
    }

    // The rebuild is requested only while a configuration download is marked as running. Applying
    // the stored document at another time changes the lists and leaves the home screen as it
    // stands.
    if (c->isDownloadingConfig) refreshGame();
}

void LoadingGame::handle_benefit_config(std::string text) {
    GameConfigManager* c = GameConfigManager::getInstance();
    c->listBenefitItem.clear();
    c->limit_oto.clear();
    c->listBenefitContact.clear();
    c->arr_limit_oto.clear();
    c->listBenefitText.clear();
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("benefit_config parse error");
        return;
    }

    if (present(doc, "benefit")) {
        eachObject(&doc, "benefit", [&](const Value& v) {
            BenefitItem item;
            item.des_en = JsonUtil::getString(v, "des_en");
            item.des_mm = JsonUtil::getString(v, "des_mm");
            // Rows are told apart by their exact English label, including the leading space in " %
            // Bonus Payment". A label changed in the document makes the row an ordinary number
            // row: its vip entries then go to vipValue instead of vipFlag, or no longer reach
            // vipBonus.
            const bool isFlag = item.des_en == "Using Safe" || item.des_en == "Daily Giftcode";
            const bool isBonus = item.des_en == " % Bonus Payment";
            const Value* vip = JsonUtil::getArray(v, "vip");
            for (size_t i = 0; i < JsonUtil::size(vip); ++i) {
                const Value* e = JsonUtil::at(vip, i);
                if (isFlag) {
                    item.vipFlag.push_back(JsonUtil::asBool(e));
                } else {
                    const int64_t value = JsonUtil::asInt64(e);
                    item.vipValue.push_back(value);
                    // A bonus row fills both lists with the same numbers: vip [0, 5, 10] gives
                    // vipValue and vipBonus three entries each. Flag rows fill only vipFlag.
                    if (isBonus) item.vipBonus.push_back(value);
                }
            }
            c->listBenefitItem.push_back(std::move(item));
        });
    }
    // Document keys and record fields are named differently here, so go by the assignments:
    // "back_oto" fills limit_oto, "limit_oto" fills arr_limit_oto, and "arr_limit_oto" fills
    // listBenefitText.
    if (present(doc, "back_oto")) c->limit_oto = int64s(JsonUtil::getArray(doc, "back_oto"));
    if (present(doc, "limit_oto")) {
        const Value* list = JsonUtil::getArray(doc, "limit_oto");
        for (size_t i = 0; i < JsonUtil::size(list); ++i) c->arr_limit_oto.push_back(JsonUtil::asInt(JsonUtil::at(list, i)));
    }
    if (present(doc, "arr_limit_oto")) {
        const Value* list = JsonUtil::getArray(doc, "arr_limit_oto");
        for (size_t i = 0; i < JsonUtil::size(list); ++i)
            c->listBenefitText.push_back(JsonUtil::asString(JsonUtil::at(list, i)));
    }
    if (present(doc, "url_img_oto")) {
        c->url_img_oto = JsonUtil::getString(doc, "url_img_oto");
        GameUIManager* ui = GameUIManager::getInstance();
        for (int n = 1; n <= 3; ++n) {
            for (int m = 1; m <= 3; ++m) {
                // Covers nine images, "1_up1" to "3_up3". Those already there set pathImgOto to
                // the writable folder, the others are requested. When none is there yet, this pass
                // leaves pathImgOto unchanged.
                const std::string name = std::to_string(n) + "_up" + std::to_string(m);
                if (ui->checkBannerExist(name)) c->pathImgOto = engine::FileUtils::getInstance()->getWritablePath();
                else ui->downloadBannerSaveClient(name, n, m, nullptr);
            }
        }
    }
    if (present(doc, "jackpot")) {
        // Cleared inside the branch, so a document without "jackpot" keeps the previous list,
        // while the benefit lists above are emptied on every call.
        c->listJackPotItem.clear();
        eachObject(&doc, "jackpot", [&](const Value& v) {
            JackPotItem item;
            item.gameid = JsonUtil::getInt(v, "gameid");
            item.mark = int64s(JsonUtil::getArray(v, "mark"));
            item.chip = int64s(JsonUtil::getArray(v, "chip"));
            c->listJackPotItem.push_back(std::move(item));
        });
    }
    if (present(doc, "top")) {
        eachObject(&doc, "top", [&](const Value& v) {
            // The contact entries reuse BenefitItem with gameid and url_img filled in; their vip
            // lists stay empty.
            BenefitItem item;
            item.gameid = JsonUtil::getInt(v, "gameid");
            item.des_en = JsonUtil::getString(v, "des_en");
            item.des_mm = JsonUtil::getString(v, "des_mm");
            item.url_img = JsonUtil::getString(v, "url_img");
            c->listBenefitContact.push_back(std::move(item));
        });
    }
    // These amounts are not reset at the top of the method, so a missing key keeps the value of an
    // earlier document.
    if (present(doc, "agContactAd")) c->agContactAd = JsonUtil::getInt64(doc, "agContactAd");
    if (present(doc, "agShareImg")) c->agShareImg = JsonUtil::getInt64(doc, "agShareImg");
    if (present(doc, "agVerify")) c->agVerify = JsonUtil::getInt64(doc, "agVerify");
    if (present(doc, "agRename") && present(doc, "agInvite")) c->agInvite = JsonUtil::getInt64(doc, "agInvite");
    if (present(doc, "agInviteFr")) c->agInviteFr = JsonUtil::getInt64(doc, "agInviteFr");
    engine::log("======>GCManager->agInvite:  %lld", static_cast<long long>(c->agInvite));
}

void LoadingGame::handle_dt_config(std::string text) {
    GameConfigManager* c = GameConfigManager::getInstance();
    // Each list is refilled only from its own key, so a document that has just "dt_info" leaves
    // listDTData empty.
    c->listDTData.clear();
    c->listDTInfoA.clear();
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("dt_config parse error");
        return;
    }
    if (present(doc, "dt_list")) {
        eachObject(&doc, "dt_list", [&](const Value& v) {
            DTData item;
            item.ag = JsonUtil::getInt64(v, "ag");
            item.m = JsonUtil::getInt(v, "m");
            const Value* prov = JsonUtil::getArray(v, "prov");
            // One flag per element, in order, so index i in the record is index i in the document.
            for (size_t i = 0; i < JsonUtil::size(prov); ++i) item.prov.push_back(JsonUtil::asBool(JsonUtil::at(prov, i)));
            c->listDTData.push_back(std::move(item));
        });
    }
    if (present(doc, "dt_info")) {
        eachObject(&doc, "dt_info", [&](const Value& v) {
            DTInfoA item;
            item.id = JsonUtil::getString(v, "id");
            item.name = JsonUtil::getString(v, "name");
            item.tel = JsonUtil::getString(v, "tel");
            item.msg_fb = JsonUtil::getString(v, "msg_fb");
            c->listDTInfoA.push_back(std::move(item));
        });
    }
}

void LoadingGame::handleConfig_bl(std::string text) {
    rapidjson::Document doc;
    if (!ConfigDocCheck::parseObject(text, doc)) {
        engine::log("Config_bl parse error");
        return;
    }
    // "bl_list" decides for the whole document: without it content_cx is not read either. A
    // present but empty array does empty the blacklist, because the clear comes after this test.
    if (!present(doc, "bl_list")) return;
    GameConfigManager* c = GameConfigManager::getInstance();
    c->bl_list.clear();
    const Value* list = JsonUtil::getArray(doc, "bl_list");
    for (size_t i = 0; i < JsonUtil::size(list); ++i) c->bl_list.push_back(JsonUtil::asString(JsonUtil::at(list, i)));
    c->content_cx = JsonUtil::getString(doc, "content_cx");
    // The record and the store are set together, so both hold the same text after each accepted
    // document.
    engine::KeyValueStore::getInstance()->setStringForKey("content_cx", c->content_cx);
}
