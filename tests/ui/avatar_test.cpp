// Avatars from built-in ids and from URLs with the file cache, against a
// local HTTP server: what is downloaded, which files and key-value entries
// are written, and what the avatar shows.

#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/ImageCacheNames.h"

namespace {

using mediatest::pump;
using mediatest::settle;

GameUIManager* ui() { return GameUIManager::getInstance(); }
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }
bool fileThere(const std::string& name) { return engine::FileUtils::getInstance()->isFileExist(writable() + name); }

float shownWidth(Avatar* a) { return a->spriteAvatar->getTexture() ? a->spriteAvatar->getTexture()->getContentSize().width : 0.f; }

class AvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        mediatest::writeUiPictures(env.core().assets());
        env.show(home);
        for (int n = 1; n <= 4; ++n) server.setPicture("/av/" + std::to_string(n) + ".png", 10 + n, 8);
        server.setPicture("/pic.png", 31, 17);
        server.setPicture("/other.png", 23, 9);
        server.set("/missing.png", {404, mediatest::pngBytes(5, 5), "image/png"});
        server.set("/text.png", {200, "not a picture", "image/png"});
        GameConfigManager* config = GameConfigManager::getInstance();
        config->avatar_build = server.url("/av/%avaNO%.png");
        config->avatar_count = 4;
    }
    Avatar* avatar() {
        Avatar* a = Avatar::create();
        home->addChild(a);
        return a;
    }
    bool idle() { return ui()->listRequestDownload.empty(); }

    DispatchEnv env;
    engine::Node* home = engine::Node::create();
    mediatest::Server server;
};

TEST_F(AvatarTest, BuiltinIdMissingEverywhereDownloadsTwiceThenComesFromMemory) {
    Avatar* a = avatar();
    ui()->buildAvatarWithID(a, 2003);  // built-in 4
    const std::string url = server.url("/av/4.png");
    ASSERT_TRUE(pump(env.core().driver(), [&] { return idle() && !store()->getStringForKey(url, "").empty(); }));
    settle(env.core().driver());
    // The built-in cache download and the URL download.
    EXPECT_EQ(server.hits("/av/4.png"), 2u);
    EXPECT_TRUE(fileThere("rodudor_avatar_4.png"));
    EXPECT_EQ(ui()->mapTextureAvatar.count(url), 1u);
    EXPECT_EQ(store()->getStringForKey(url, ""), "rodudor_avatar_url_100.png");
    EXPECT_TRUE(fileThere("rodudor_avatar_url_100.png"));
    EXPECT_EQ(store()->getIntegerForKey("rodudor_avatar_", 0), 101);
    EXPECT_FLOAT_EQ(shownWidth(a), 14.f);

    // Now in memory and on disk: nothing more is fetched.
    Avatar* b = avatar();
    ui()->buildAvatarWithID(b, 4);
    settle(env.core().driver(), 10);
    EXPECT_EQ(server.hits("/av/4.png"), 2u);
    EXPECT_FLOAT_EQ(shownWidth(b), 14.f);
    // 1999 asks for avatar 1999 itself; a one-character URL is built-in 1.
    Avatar* c = avatar();
    ui()->buildAvatarWithID(c, 1999);
    ui()->buildAvatar(avatar(), "x");
    ASSERT_TRUE(pump(env.core().driver(), [&] { return idle() && server.hits("/av/1.png") == 2u; }));
    EXPECT_EQ(server.hits("/av/1999.png"), 2u);
}

// Nothing is fetched for a seat without a picture address.
TEST_F(AvatarTest, NoPictureAddressFetchesNothing) {
    Avatar* a = avatar();
    ui()->buildAvatar(a, "");
    EXPECT_TRUE(idle());
}

// A seat's address changes (a new occupant): it shows the new occupant's
// picture, or the default face when he has none, never the last one's, even
// when the last one's download lands later.
TEST_F(AvatarTest, AnAddressChangeShowsTheNewOccupantsPicture) {
    const float face = shownWidth(avatar());
    const struct {
        const char* what;
        const char* first;
        bool firstLands;  // the first download ends before the address changes
        const char* then;
        float shown;
    } cases[] = {
        {"a picture, then no address", "/pic.png", true, "", face},
        {"a download in flight, then no address", "/other.png", false, "", face},
        {"a download in flight, then a cached picture", "/av/3.png", false, "/pic.png", 31.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Avatar* a = avatar();
        ui()->buildAvatar(a, server.url(c.first));
        if (c.firstLands) {
            ASSERT_TRUE(pump(env.core().driver(), [&] { return idle(); }));
            settle(env.core().driver());
        }
        ui()->buildAvatar(a, *c.then ? server.url(c.then) : std::string());
        ASSERT_TRUE(pump(env.core().driver(), [&] { return idle(); }));
        settle(env.core().driver(), 30);
        EXPECT_FLOAT_EQ(shownWidth(a), c.shown);
    }
}

TEST_F(AvatarTest, HeldOnlyWhileOnScreen) {
    const std::string url = server.url("/pic.png");
    Avatar* seat = avatar();
    ui()->buildAvatar(seat, url);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return idle() && !store()->getStringForKey(url, "").empty(); }));
    // Every seat refresh fills the same avatar again: it is held once.
    for (int i = 0; i < 50; ++i) ui()->buildAvatar(seat, url);
    EXPECT_EQ(ui()->listAvatar.size(), 1u);

    // The avatars of a table that closes are let go with it.
    engine::Node* table = engine::Node::create();
    home->addChild(table);
    std::vector<engine::RefPtr<Avatar>> seats;
    for (int i = 0; i < 5; ++i) {
        Avatar* a = Avatar::create();
        table->addChild(a);
        ui()->buildAvatar(a, url);
        seats.emplace_back(a);
    }
    EXPECT_EQ(ui()->listAvatar.size(), 6u);
    table->removeFromParent();
    env.core().driver().step();
    ui()->buildAvatar(seat, url);
    ASSERT_EQ(ui()->listAvatar.size(), 1u);
    EXPECT_EQ(ui()->listAvatar[0].get(), seat);
    for (const auto& a : seats) EXPECT_EQ(a->getReferenceCount(), 1u);  // only this test holds them
}

TEST_F(AvatarTest, UrlPicturesAreCachedInNumberedFiles) {
    const std::string url = server.url("/pic.png");
    Avatar* a = avatar();
    ui()->buildAvatar(a, url);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return !store()->getStringForKey(url, "").empty(); }));
    settle(env.core().driver(), 5);
    EXPECT_FLOAT_EQ(shownWidth(a), 31.f);
    EXPECT_EQ(ui()->listAvatar.size(), 1u);

    // From the file, without a request.
    Avatar* b = avatar();
    ui()->buildAvatar(b, url);
    EXPECT_FLOAT_EQ(shownWidth(b), 31.f);
    EXPECT_TRUE(idle());
    EXPECT_EQ(server.hits("/pic.png"), 1u);

    // A deleted file is fetched again under a new number.
    engine::FileUtils::getInstance()->removeFile(writable() + "rodudor_avatar_url_100.png");
    ui()->buildAvatar(avatar(), url);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return store()->getStringForKey(url, "") == "rodudor_avatar_url_101.png"; }));
    EXPECT_EQ(server.hits("/pic.png"), 2u);

    // A stored name that leaves the folder is never read.
    store()->setStringForKey(url, "../outside.png");
    EXPECT_EQ(ui()->getFileExist(url), nullptr);
}

TEST_F(AvatarTest, QueuedDownloadsRunOneAtATimeAndReserveTheirNumbers) {
    const std::string url = server.url("/pic.png");
    Avatar* a = avatar();
    Avatar* b = avatar();
    ui()->buildAvatar(a, server.url("/missing.png"));
    ui()->buildAvatar(a, server.url("/text.png"));
    ui()->buildAvatar(a, url);
    ui()->buildAvatar(b, url);
    ui()->buildAvatar(b, server.url("/other.png"));
    EXPECT_EQ(ui()->listRequestDownload.size(), 5u);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return idle(); }));
    settle(env.core().driver());
    // Failures save nothing and take no number; the two answers for the same
    // URL write two files and the entry names the later one.
    EXPECT_EQ(server.targets().size(), 5u);
    EXPECT_TRUE(fileThere("rodudor_avatar_url_100.png"));
    EXPECT_TRUE(fileThere("rodudor_avatar_url_101.png"));
    EXPECT_TRUE(fileThere("rodudor_avatar_url_102.png"));
    EXPECT_FALSE(fileThere("rodudor_avatar_url_103.png"));
    EXPECT_EQ(store()->getStringForKey(url, ""), "rodudor_avatar_url_101.png");
    EXPECT_EQ(store()->getStringForKey(server.url("/other.png"), ""), "rodudor_avatar_url_102.png");
    EXPECT_EQ(store()->getStringForKey(server.url("/missing.png"), ""), "");
    EXPECT_EQ(store()->getIntegerForKey("rodudor_avatar_", 0), 103);
    EXPECT_FLOAT_EQ(shownWidth(b), 23.f);
}

TEST_F(AvatarTest, ChangedBuiltinSetDeletesOnlyBuiltinFiles) {
    ui()->getListAvatarSaveClient();
    ASSERT_TRUE(pump(env.core().driver(), [&] { return ui()->mapTextureAvatar.size() == 4u; }));
    ui()->buildAvatar(avatar(), server.url("/pic.png"));
    ASSERT_TRUE(pump(env.core().driver(), [&] { return fileThere("rodudor_avatar_url_100.png") && idle(); }));
    settle(env.core().driver(), 5);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(server.hits("/av/" + std::to_string(n) + ".png"), 1u);

    // Same version: loaded from disk, nothing fetched.
    ui()->mapTextureAvatar.clear();
    ui()->getListAvatarSaveClient();
    EXPECT_EQ(ui()->mapTextureAvatar.size(), 4u);
    EXPECT_EQ(server.targets().size(), 5u);

    // A new version deletes the built-in files and fetches them again.
    for (int n = 1; n <= 4; ++n) server.set("/av/" + std::to_string(n) + ".png", {404, "", "image/png"});
    GameConfigManager::getInstance()->avatar_change = 3;
    ui()->getListAvatarSaveClient();
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(fileThere("rodudor_avatar_" + std::to_string(n) + ".png"));
    EXPECT_TRUE(ui()->mapTextureAvatar.empty());
    EXPECT_TRUE(fileThere("rodudor_avatar_url_100.png"));
    EXPECT_EQ(store()->getIntegerForKey("avatar_change", 0), 3);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return server.targets().size() == 9u; }));
}

TEST_F(AvatarTest, AHugeBuiltinCountIsCutAndTheCutLogged) {
    GameConfigManager* config = GameConfigManager::getInstance();
    config->avatar_build = "http://127.0.0.1:1/av/%avaNO%.png";  // refused at once
    config->avatar_count = 200000;
    engine::network::HttpClient* http = engine::network::HttpClient::getInstance();
    const size_t before = http->getPendingCount();
    ui()->getListAvatarSaveClient();
    EXPECT_EQ(http->getPendingCount() - before, static_cast<size_t>(ImageCacheNames::kMaxBuiltinAvatars));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("built-in avatars: the configuration's 200000 cut to 300"));
    EXPECT_EQ(ui()->builtinAvatarCount(), ImageCacheNames::kMaxBuiltinAvatars);
    config->avatar_count = -5;
    EXPECT_EQ(ui()->builtinAvatarCount(), 0);
    ASSERT_TRUE(pump(env.core().driver(), [&] { return http->getPendingCount() == before; }));
}

TEST_F(AvatarTest, ThePictureCachesKeepTheirNewestFilesOnly) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const size_t max = ImageCacheNames::kMaxCachedPictures;
    for (size_t n = 0; n < max + 2; ++n) {
        ASSERT_TRUE(files->writeDataToFile("p", writable() + ImageCacheNames::downloadedFileName(100 + static_cast<int>(n))));
        ASSERT_TRUE(files->writeDataToFile("p", writable() + ImageCacheNames::kRankPrefix + std::to_string(n) + ".png"));
    }
    ASSERT_TRUE(files->writeDataToFile("p", writable() + ImageCacheNames::builtinFileName(1)));
    // The counters stand past every file, as the downloads left them.
    store()->setIntegerForKey("rodudor_avatar_", 100 + static_cast<int>(max) + 2);
    store()->setIntegerForKey(ImageCacheNames::kRankCounterKey, static_cast<int>(max) + 2);
    ui()->prunePictureCaches();
    EXPECT_FALSE(fileThere("rodudor_avatar_url_100.png"));
    EXPECT_FALSE(fileThere("rodudor_avatar_url_101.png"));
    EXPECT_TRUE(fileThere("rodudor_avatar_url_102.png"));
    EXPECT_FALSE(fileThere("name_rank_new_1.png"));
    EXPECT_TRUE(fileThere("name_rank_new_2.png"));
    EXPECT_TRUE(fileThere("rodudor_avatar_1.png"));  // built-in avatars are no cache of this kind
    EXPECT_TRUE(engine::LogSink::getInstance().contains("picture caches: 4 old pictures deleted"));
    for (size_t n = 0; n < max + 2; ++n) {
        files->removeFile(writable() + ImageCacheNames::downloadedFileName(100 + static_cast<int>(n)));
        files->removeFile(writable() + ImageCacheNames::kRankPrefix + std::to_string(n) + ".png");
    }
}

// A store lost and started afresh numbers its pictures from the start again:
// the files of the former numbering past the counter are no one's, and the
// pictures fetched since (low numbers) stay.
TEST_F(AvatarTest, PruningAfterALostStoreKeepsThePicturesFetchedSince) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const int former = static_cast<int>(ImageCacheNames::kMaxCachedPictures) + 50;
    for (int n = 100; n < 100 + former; ++n)
        ASSERT_TRUE(files->writeDataToFile(mediatest::pngBytes(5, 5), writable() + ImageCacheNames::downloadedFileName(n)));
    store()->setIntegerForKey("rodudor_avatar_", 103);  // 100 to 102 fetched since
    store()->setStringForKey("http://pic.test/shown.png", ImageCacheNames::downloadedFileName(101));
    ui()->prunePictureCaches();
    for (int n = 100; n < 103; ++n) EXPECT_TRUE(fileThere(ImageCacheNames::downloadedFileName(n))) << n;
    EXPECT_FALSE(fileThere(ImageCacheNames::downloadedFileName(103)));
    EXPECT_FALSE(fileThere(ImageCacheNames::downloadedFileName(99 + former)));
    EXPECT_NE(ui()->getFileExist("http://pic.test/shown.png"), nullptr);
    for (int n = 100; n < 100 + former; ++n) files->removeFile(writable() + ImageCacheNames::downloadedFileName(n));
}

TEST_F(AvatarTest, BorderAndTaps) {
    Avatar* a = Avatar::createWithClip("", 0);
    home->addChild(a);
    ASSERT_NE(a->spriteBorder, nullptr);
    a->setBorder(0);
    size_t frames = 0;
    for (engine::Node* child : a->getChildren())
        if (child == a->spriteBorder) ++frames;
    EXPECT_EQ(frames, 1u);
    EXPECT_TRUE(a->spriteBorder->isVisible());
    a->setBorder(-1);
    EXPECT_FALSE(a->spriteBorder->isVisible());
    EXPECT_EQ(a->borderType, -1);
    int taps = 0;
    a->setCallBack([&] { ++taps; });
    a->setCallBack(nullptr);  // ignored
    ASSERT_TRUE(a->callbackClick);
    a->callbackClick();
    EXPECT_EQ(taps, 1);
    // A finished download for a picture no longer in the tree changes nothing.
    a->spriteAvatar->removeFromParent();
    a->onAvatarFinishLoading("https://x.test/p.png");
    EXPECT_FALSE(DispatchEnv::logged("nameImg la"));
}

}  // namespace
