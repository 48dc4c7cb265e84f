// The store, benefit, cash-out and blacklist documents and their records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChainTestEnv.h"
#include "engine/assets/FileUtils.h"

using ::testing::ElementsAre;

namespace {

// The handlers under test write their results into this one shared config manager, so each test
// calls a handler first and then checks the fields through C().
GameConfigManager* C() { return GameConfigManager::getInstance(); }

// Product ids of the store group, in order.
std::vector<std::string> productIds() {
    std::vector<std::string> ids;
    // Taking element 0 of an empty list is undefined behaviour. A document that builds no store
    // group gives an empty id list instead, and the caller's comparison fails in the ordinary way.
    if (C()->listCardItem[4].empty()) return ids;
    for (const auto& item : C()->listCardItem[4][0].items) ids.push_back(item->productId);
    return ids;
}

// The costs are whole numbers, so the ending of each built id shows which naming rule was applied:
// cost 1 ends in "1" for an ordinary package and in "0.99" for the edition's.
const char* const kStoreCosts = R"({"store_iap":[{"cost":1},{"cost":2},{"cost":100}]})";

}  // namespace

TEST(DocumentsTest, StoreDocumentGroups) {
    ChainEnv env;
    LoadingGame* loading = LoadingGame::create();
    loading->handleConfig_4(env.doc("config4.json"));
    // The size check has to stop the test on failure, because the reference bound next needs an
    // element to refer to.
    ASSERT_EQ(C()->listCardItem[4].size(), 1u);
    const CardItem& store = C()->listCardItem[4][0];
    EXPECT_EQ(store.partner, "IAP");
    EXPECT_EQ(store.payType, -1);
    ASSERT_EQ(store.items.size(), 2u);
    EXPECT_EQ(store.items[0]->chip, 100000);
    EXPECT_EQ(store.items[0]->mDisplay, "100K Chips");
    EXPECT_EQ(store.items[0]->partner, "IAP");
    EXPECT_EQ(store.items[1]->cost, 5);
    ASSERT_EQ(C()->listCardItem[3].size(), 1u);
    EXPECT_EQ(C()->listCardItem[3][0].partner, "SC");
    ASSERT_EQ(C()->listCardItem[0].size(), 1u);
    const CardItem& alpha = C()->listCardItem[0][0];
    EXPECT_EQ(alpha.partner, "Alpha");
    EXPECT_EQ(alpha.payType, 2);
    ASSERT_EQ(alpha.items.size(), 2u);
    // The second item is checked too: pay type and partner match those of the group on every item,
    // not just the first.
    EXPECT_EQ(alpha.items[1]->payType, 2);
    EXPECT_EQ(alpha.items[1]->partner, "Alpha");
    EXPECT_TRUE(C()->listCardItem[1].empty());
    EXPECT_TRUE(C()->listCardItem[2].empty());

    // An item a screen still holds outlives the reload that replaces the lists.
    std::shared_ptr<P1Item> held = store.items[0];
    // This call rebuilds the lists, so the references store and alpha must not be used after it.
    // Only held stays usable, as it shares ownership of its item.
    loading->handleConfig_4(env.doc("config4.json"));
    EXPECT_EQ(C()->listCardItem[4].size(), 1u);  // no duplicates
    EXPECT_EQ(C()->listCardItem[0].size(), 1u);
    EXPECT_EQ(held->chip, 100000);

    // A valid object without any store key still clears the lists, so groups from an earlier
    // document never linger.
    loading->handleConfig_4(R"({"other":[]})");
    for (const auto& list : C()->listCardItem) EXPECT_TRUE(list.empty());
    // Fills the lists again, so that the emptiness checked after the next call is the work of that
    // call and not left over from the one before.
    loading->handleConfig_4(env.doc("config4.json"));
    loading->handleConfig_4("[1]");  // not an object: emptied, nothing parsed
    for (const auto& list : C()->listCardItem) EXPECT_TRUE(list.empty());
    // One error for two odd documents: the object with an unknown key is accepted silently, and
    // only the array is logged.
    EXPECT_EQ(ChainEnv::logCount("handleConfig_4 parse error"), 1u);
}

// For the first two packages three cost records give just two ids, ending in 1 and 6. Other
// packages append the cost itself, so 100 gives "com.other.app.100". The edition's naming takes a
// cent off, so 2 becomes 1.99 and 100 becomes 99.99. It applies only if the running package equals
// the one in the setting, which is why the last row keeps the ordinary ids.
TEST(DocumentsTest, StoreProductIdsByPackage) {
    const struct {
        const char* package;
        const char* edition;  // the edition setting, "" for none
        std::vector<std::string> ids;
    } rows[] = {
        {"dremasol.velmarosti.pzt", "", {"dremasol.velmarosti.pzt.1", "dremasol.velmarosti.pzt.6"}},
        {"mm.quorvel.vevi.velmarosti", "", {"mm.quorvel.vevi.velmarosti.1", "mm.quorvel.vevi.velmarosti.6"}},
        {"com.other.app", "", {"com.other.app.1", "com.other.app.2", "com.other.app.100"}},
        {"com.edition.app", "com.edition.app", {"ed.prefix.0.99", "ed.prefix.1.99", "ed.prefix.99.99"}},
        {"com.other.app", "com.edition.app", {"com.other.app.1", "com.other.app.2", "com.other.app.100"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.package);
        ChainEnv env;
        // A row without an edition loads no settings at all, which is a different case from
        // loading one with an empty package name.
        if (*row.edition != '\0')
            HostSettings::getInstance()->loadFromText(std::string(R"({"edition":{"package":")") + row.edition +
                                                      R"(","product_prefix":"ed.prefix"}})");
        // The bundle id must be set before the handler runs, because the ids are stored in the
        // items while the document is handled.
        C()->bundleID = row.package;
        LoadingGame::create()->handleConfig_4(kStoreCosts);
        EXPECT_EQ(productIds(), row.ids);
    }
    ChainEnv env;
    HostSettings::getInstance()->loadFromText(R"({"edition":{"package":"e"}})");  // refused whole
    C()->bundleID = "x";
    LoadingGame::create()->handleConfig_4(R"({"store_iap":[{"cost":3},{"cost":50}]})");
    EXPECT_THAT(productIds(), ElementsAre("x.3", "x.50"));
}

// A name's position in "store_lists" decides which list it fills, but the position is not the
// index: the second name, "b", fills list 3 and the fifth, "e", fills list 2.
TEST(DocumentsTest, StoreListNamesComeFromTheSettings) {
    ChainEnv env;
    HostSettings::getInstance()->loadFromText(
        R"({"config_keys":{"store_lists":["a","b","c","d","e"],"store_partner2":"ZZ"}})");
    LoadingGame::create()->handleConfig_4(
        R"({"store_iap":[{"cost":1}],"b":[{"amount":1}],"e":[{"partner":"P","items":[{}]},{"partner":"Q"}]})");
    // Once the settings name other keys, "store_iap" is no longer read, although the document
    // contains it.
    EXPECT_TRUE(C()->listCardItem[4].empty());
    ASSERT_EQ(C()->listCardItem[3].size(), 1u);
    // The "b" records carry no partner of their own; the group takes it from "store_partner2".
    EXPECT_EQ(C()->listCardItem[3][0].partner, "ZZ");
    ASSERT_EQ(C()->listCardItem[2].size(), 2u);
    EXPECT_EQ(C()->listCardItem[2][1].partner, "Q");
    // A group without an "items" key is kept with an empty item list, so code that walks the
    // groups must expect that.
    EXPECT_TRUE(C()->listCardItem[2][1].items.empty());
}

TEST(DocumentsTest, BenefitDocument) {
    ChainEnv env;
    LoadingGame* loading = LoadingGame::create();
    // Read before the call, since the 50000 in the document must not replace it.
    const int64_t invite = C()->agInvite;
    loading->handle_benefit_config(
        R"({"benefit":[{"des_en":"Using Safe","vip":[true,false]},{"des_en":"Daily Giftcode","vip":[1,true]},)"
        R"({"des_en":" % Bonus Payment","des_mm":"m","vip":[5,10]},{"des_en":"% Bonus Payment","vip":[7]}],)"
        R"("back_oto":[100,200],"limit_oto":[1,2],"arr_limit_oto":["x","y"],"agInvite":50000,"agVerify":9,)"
        R"("jackpot":[{"gameid":8802,"mark":[1000],"chip":[5000000000]}],)"
        R"("top":[{"gameid":1001,"des_en":"A","des_mm":"B","url_img":"u"}]})");
    ASSERT_EQ(C()->listBenefitItem.size(), 4u);
    EXPECT_THAT(C()->listBenefitItem[0].vipFlag, ElementsAre(true, false));
    EXPECT_TRUE(C()->listBenefitItem[0].vipValue.empty());
    EXPECT_THAT(C()->listBenefitItem[1].vipFlag, ElementsAre(false, true));  // a number is not a flag
    // The text in "des_en" decides how "vip" is read: the first two records give flags, the
    // payment bonus records give numbers. With the leading blank the numbers go to both vipValue
    // and vipBonus, without it to vipValue alone.
    EXPECT_THAT(C()->listBenefitItem[2].vipValue, ElementsAre(5, 10));
    EXPECT_THAT(C()->listBenefitItem[2].vipBonus, ElementsAre(5, 10));
    EXPECT_EQ(C()->listBenefitItem[2].des_mm, "m");
    EXPECT_THAT(C()->listBenefitItem[3].vipValue, ElementsAre(7));
    EXPECT_TRUE(C()->listBenefitItem[3].vipBonus.empty());  // the leading blank matters
    // Keys and fields are shifted against each other: "back_oto" fills limit_oto, "limit_oto"
    // fills arr_limit_oto, and "arr_limit_oto" fills listBenefitText.
    EXPECT_THAT(C()->limit_oto, ElementsAre(100, 200));
    EXPECT_THAT(C()->arr_limit_oto, ElementsAre(1, 2));
    EXPECT_THAT(C()->listBenefitText, ElementsAre("x", "y"));
    EXPECT_EQ(C()->agInvite, invite);  // without "agRename"
    EXPECT_EQ(C()->agVerify, 9);
    ASSERT_EQ(C()->listJackPotItem.size(), 1u);
    // 5000000000 does not fit in 32 bits, so this fails if the chip value is narrowed anywhere on
    // the way.
    EXPECT_THAT(C()->listJackPotItem[0].chip, ElementsAre(5000000000LL));
    ASSERT_EQ(C()->listBenefitContact.size(), 1u);
    EXPECT_EQ(C()->listBenefitContact[0].url_img, "u");
    EXPECT_EQ(ChainEnv::logCount("======>GCManager->agInvite:  " + std::to_string(invite)), 1u);

    // Twice gives the content of one handling.
    loading->handle_benefit_config(env.doc("benefit.json"));
    loading->handle_benefit_config(env.doc("benefit.json"));
    EXPECT_EQ(C()->listBenefitItem.size(), 2u);
    // Appending instead of replacing would give 1, 2, 1, 2 here.
    EXPECT_THAT(C()->arr_limit_oto, ElementsAre(1, 2));
    EXPECT_THAT(C()->listBenefitText, ElementsAre("first", "second"));
    EXPECT_EQ(C()->listJackPotItem.size(), 1u);
    EXPECT_EQ(C()->agInvite, 750000);

    // Not parsed: the lists emptied at the start stay empty, the rest is kept.
    loading->handle_benefit_config("{bad");
    EXPECT_TRUE(C()->listBenefitItem.empty());
    EXPECT_TRUE(C()->listBenefitText.empty());
    // The jackpot list survives text that cannot be parsed, yet handling a document twice leaves
    // one record, so it is replaced only after a successful parse.
    EXPECT_EQ(C()->listJackPotItem.size(), 1u);
    EXPECT_EQ(ChainEnv::logCount("benefit_config parse error"), 1u);
}

TEST(DocumentsTest, OfferImagesAreLookedUpInOrderAndFetchedWhenMissing) {
    ChainEnv env;
    // This stands for image 1 of offer 2, the one already on disk, and is the reason "/oto/2/1" is
    // missing from the expected requests.
    env.dispatch.core().writable().write("2_up1.jpg", "x");
    for (int n = 1; n <= 3; ++n)
        for (int m = 1; m <= 3; ++m) env.server.serve("/oto/" + std::to_string(n) + "/" + std::to_string(m), "x");
    // The first %d takes the offer number and the second the image number.
    LoadingGame::create()->handle_benefit_config(R"({"url_img_oto":")" + env.server.url("/oto/%d/%d") + "\"}");
    EXPECT_EQ(C()->url_img_oto, env.server.url("/oto/%d/%d"));
    // The requests may be read only after the downloads have settled; earlier the list could be
    // incomplete.
    ASSERT_TRUE(env.settle());
    std::vector<std::string> fetched = env.server.requests();
    // Downloads may arrive in any order, so the paths are sorted before the comparison.
    std::sort(fetched.begin(), fetched.end());
    EXPECT_THAT(fetched, ElementsAre("/oto/1/1", "/oto/1/2", "/oto/1/3", "/oto/2/2", "/oto/2/3", "/oto/3/1",
                                     "/oto/3/2", "/oto/3/3"));
    EXPECT_EQ(C()->pathImgOto, engine::FileUtils::getInstance()->getWritablePath());
}

TEST(DocumentsTest, CashOutDocument) {
    ChainEnv env;
    LoadingGame* loading = LoadingGame::create();
    loading->handle_dt_config(env.doc("dt.json"));
    ASSERT_EQ(C()->listDTData.size(), 1u);
    EXPECT_EQ(C()->listDTData[0].ag, 1000000);
    EXPECT_EQ(C()->listDTData[0].m, 10);
    EXPECT_THAT(C()->listDTData[0].prov, ElementsAre(true, false));
    ASSERT_EQ(C()->listDTInfoA.size(), 1u);
    EXPECT_EQ(C()->listDTInfoA[0].name, "Agent One");
    EXPECT_EQ(C()->listDTInfoA[0].msg_fb, "fb-a1");
    loading->handle_dt_config(env.doc("dt.json"));
    EXPECT_EQ(C()->listDTData.size(), 1u);
    // A JSON string is valid JSON but not an object. It counts as a parse error, and both lists
    // are emptied all the same.
    loading->handle_dt_config("\"text\"");
    EXPECT_TRUE(C()->listDTData.empty());
    EXPECT_TRUE(C()->listDTInfoA.empty());
    EXPECT_EQ(ChainEnv::logCount("dt_config parse error"), 1u);
}

TEST(DocumentsTest, BlacklistDocument) {
    ChainEnv env;
    LoadingGame* loading = LoadingGame::create();
    loading->handleConfig_bl(env.doc("bl.json"));
    EXPECT_THAT(C()->bl_list, ElementsAre("dev-blocked"));
    EXPECT_EQ(C()->content_cx, "Blocked content");
    EXPECT_EQ(ChainEnv::kv()->getStringForKey("content_cx"), "Blocked content");

    loading->handleConfig_bl(R"({"content_cx":"ignored"})");  // no "bl_list": nothing changes
    EXPECT_EQ(C()->content_cx, "Blocked content");
    loading->handleConfig_bl("{bad");
    // Unlike the store and cash-out lists, the blacklist survives a broken document.
    EXPECT_THAT(C()->bl_list, ElementsAre("dev-blocked"));
    EXPECT_EQ(ChainEnv::logCount("Config_bl parse error"), 1u);

    // With "bl_list" present the document replaces everything: the missing "content_cx" becomes an
    // empty text instead of keeping the old one.
    loading->handleConfig_bl(R"({"bl_list":["a","b"]})");
    EXPECT_THAT(C()->bl_list, ElementsAre("a", "b"));
    EXPECT_EQ(C()->content_cx, "");
    // The default "unset" tells a stored empty text from a key that is absent.
    EXPECT_EQ(ChainEnv::kv()->getStringForKey("content_cx", "unset"), "");
}
