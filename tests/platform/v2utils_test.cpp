// Platform actions: the command each wrapper sends, the two image shares and
// the screenshot share, and the support chat link.

#include <gtest/gtest.h>

#include <functional>

#include "CoreTestEnv.h"
#include "PlatformTestUtil.h"
#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/base/Application.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "platform/JavaCall.h"
#include "platform/V2Utils.h"

namespace {

using platformtest::parseCommand;

// An application whose only job is to record opened links.
class LinkRecorder : public engine::Application {
public:
    // The overrides are empty because the test launches nothing; they only make the class
    // concrete. The list of opened links is kept by the base class.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The product is computed as int before the cast, so the picture must be small enough for that:
// 200 x 100 takes 80000 bytes. Alpha 128 gives the source a transparency that the shared copy must
// lose.
std::string pngBytes(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 250;
        rgba[i + 3] = 128;  // half transparent
    }
    std::string out;
    engine::ImageCodec::encodePng(rgba.data(), width, height, true, out);
    return out;
}

// Reads a written picture's size and whether its PNG has an alpha channel.
struct Written {
    // The defaults are the failing answers, hasAlpha included: a file that cannot be read must not
    // pass a check that the alpha channel is gone.
    bool ok = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
};
Written readPng(const std::string& path) {
    Written w;
    const std::string bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    engine::Image* image = engine::Image::create();
    // The length is tested first, as the colour type is read from index 25 and needs at least 26
    // bytes. Too short or undecodable data returns the failing defaults.
    if (bytes.size() < 26 || !image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
        return w;
    w.ok = image->getFormat() == engine::Image::Format::PNG;
    w.width = image->getWidth();
    w.height = image->getHeight();
    // The signature takes 8 bytes, the chunk's length and name 8, width and height 8 and the bit
    // depth 1, which puts the colour type at index 25. Type 4 is grey with alpha, type 6 is RGB
    // with alpha.
    const unsigned char colourType = static_cast<unsigned char>(bytes[25]);  // IHDR colour type
    w.hasAlpha = colourType == 4 || colourType == 6;
    return w;
}

class V2UtilsTest : public ::testing::Test {
protected:
    // The wrappers read the configuration when they are called, so a test may still replace one of
    // these values before its call. The fixture, and env with it, is built anew for each test.
    void SetUp() override {
        env.driver().runEmptyScene();
        GameConfigManager* config = GameConfigManager::getInstance();
        config->fanpageID = "fp-1";
        config->fanpageURL = "https://fb.example/fp";
        config->groupID = "gr-1";
        config->groupURL = "https://fb.example/gr";
        config->hashTagShareImage = "#Vevi";
        env.assets().write("img/share/base.png", pngBytes(200, 100));
    }
    // The environment's own folder, without a closing slash. writablePath() below asks FileUtils
    // instead, so it follows setWritablePath, and file names are appended to it directly.
    const std::string& writable() const { return env.writable().path(); }
    std::string writablePath() const { return engine::FileUtils::getInstance()->getWritablePath(); }
    // Steps until a command arrived (bounded).
    bool stepUntilCommand(int frames = 10) {
        // A command that is already there ends the loop before the first frame, so older commands
        // have to be cleared by the caller. If none comes, the result is false and not an endless
        // wait.
        for (int i = 0; i < frames && env.commands().empty(); ++i) env.driver().step();
        return !env.commands().empty();
    }

    CoreTestEnv env;
};

TEST_F(V2UtilsTest, EachWrapperSendsItsCommand) {
    // The call is stored, not made, while the table is built, so that it runs after the list of
    // commands has been cleared for its row.
    struct Row {
        std::function<void()> call;
        std::string expected;
    };
    // Numbers travel as strings, such as 600 as "600". getFriendInfo drops its argument and sends
    // an empty string, and the login puts an empty string before its number.
    const std::vector<Row> rows = {
        {[] { V2Utils::onFacebookLogin(0); }, R"({"functionName":202,"params":["","0"]})"},
        {[] { V2Utils::onFacebookLogin(1); }, R"({"functionName":202,"params":["","1"]})"},
        {[] { V2Utils::onPurchaseIAP("chips_1"); }, R"({"functionName":8,"params":["chips_1"]})"},
        {[] { V2Utils::sendTagOneSignal("version", "1.43"); }, R"({"functionName":105,"params":["version","1.43"]})"},
        {[] { V2Utils::getFriendInfo("ignored"); }, R"({"functionName":131,"params":[""]})"},
        {[] { V2Utils::sendShareRefrenceCode("code X"); }, R"({"functionName":502,"params":["code X"]})"},
        {[] { V2Utils::onFacebookShare(); }, R"({"functionName":401,"params":[]})"},
        {[] { V2Utils::onFacebookFanpage(); }, R"({"functionName":1432017,"params":["fp-1","https://fb.example/fp"]})"},
        {[] { V2Utils::onFacebookGroup(); }, R"({"functionName":29692,"params":["gr-1","https://fb.example/gr"]})"},
        {[] { V2Utils::sendLogEvent({"JoinTable_", "8802", ""}); },
         R"({"functionName":10305,"params":["JoinTable_","8802",""]})"},
        {[] { V2Utils::onCall("1900"); }, R"({"functionName":69,"params":["1900"]})"},
        {[] { V2Utils::removeAllHandleNoti(); }, R"({"functionName":567,"params":[]})"},
        {[] { V2Utils::onPushNotiLocal("Title", "Text", "FREECHIP", "FREECHIP_2", 600); },
         R"({"functionName":678,"params":["Title","Text","FREECHIP","FREECHIP_2","600"]})"},
        {[] { V2Utils::getDeviceID(); }, R"({"functionName":1,"params":["",""]})"},
        {[] { V2Utils::sendCheck2Sim(); }, R"({"functionName":2,"params":[""]})"},
        {[] { V2Utils::sendCheck1Sim(); }, R"({"functionName":21,"params":[""]})"},
    };
    for (const Row& row : rows) {
        env.clearCommands();
        row.call();
        // Comparing the whole list shows that one command was sent, no more, and that it went out
        // during the call, as no frame is stepped here.
        EXPECT_EQ(env.commands(), std::vector<std::string>{row.expected});
    }
    // Clearing the commands leaves the log alone, so lines written by earlier rows can still be
    // found after the loop.
    EXPECT_TRUE(env.driver().logContains("===LOG IAP:    chips_1"));
    EXPECT_TRUE(env.driver().logContains("send check 2 sim"));
    EXPECT_TRUE(env.driver().logContains("send check 1 sim"));
}

TEST_F(V2UtilsTest, FanPageAndGroupLinksOfAnotherSchemeSendNothing) {
    GameConfigManager* config = GameConfigManager::getInstance();
    config->fanpageURL = "javascript:alert(1)";
    config->groupURL = "intent://group/9#Intent;scheme=evil;end";
    V2Utils::onFacebookFanpage();
    V2Utils::onFacebookGroup();
    EXPECT_TRUE(env.commands().empty());
    EXPECT_TRUE(env.driver().logContains("fan page link refused: javascript:"));
    EXPECT_TRUE(env.driver().logContains("group link refused: intent://group"));
    // The word stands only in the group link's fragment; its absence shows that the log stops
    // after scheme and host.
    EXPECT_FALSE(env.driver().logContains("evil"));
}

TEST_F(V2UtilsTest, ImageSharesSaveAnOpaquePngOfThePictureAndShareIt) {
    // The text given here appears nowhere in the command, whose parameters are just the file's
    // path and the configured hash tag.
    V2Utils::onShareFacebookWithData("img/share/base.png", "\xE1\x80\x80 code 1234");
    // A fixed number in the expected name means that the name must not change between runs, nor
    // between the two shares of this test.
    const std::string path = writablePath() + "img_1704067200.png";
    ASSERT_EQ(env.commands().size(), 1u);
    const platformtest::Command sent = parseCommand(env.commands()[0]);
    EXPECT_EQ(sent.code, 402);
    EXPECT_EQ(sent.params, (std::vector<std::string>{path, "#Vevi"}));
    EXPECT_TRUE(env.driver().logContains("--------->onShareFacebookWithData PATH     " + path));
    Written w = readPng(path);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.width, 200);
    EXPECT_EQ(w.height, 100);
    EXPECT_FALSE(w.hasAlpha);

    // A second share in the same second replaces the file.
    env.assets().write("img/share/wide.png", pngBytes(300, 50));
    // Without this, the first share's command would still be at index 0 and the count of one would
    // fail.
    env.clearCommands();
    V2Utils::onShareFacebookWithImage("img/share/wide.png");
    ASSERT_EQ(env.commands().size(), 1u);
    EXPECT_EQ(parseCommand(env.commands()[0]).params[0], path);
    EXPECT_TRUE(env.driver().logContains("--------->onShareFacebookWithImage PATH     " + path));
    w = readPng(path);
    // The new size tells the files apart: had the first one stayed in place, this would still read
    // 200 x 100.
    EXPECT_EQ(w.width, 300);
    EXPECT_EQ(w.height, 50);
}

TEST_F(V2UtilsTest, ASharedPictureThatCannotBeLoadedSendsNothing) {
    V2Utils::onShareFacebookWithData("img/share/none.png", "text");
    V2Utils::onShareFacebookWithImage("img/share/none.png");
    // One frame is stepped so that a command put off until the next frame would be noticed too.
    env.driver().step();
    EXPECT_TRUE(env.commands().empty());
}

TEST_F(V2UtilsTest, TheShareAnswerCapturesTheScreenIntoTheNamedFile) {
    // Plays the Java side's answer, which carries only a file name. The capture is finished in a
    // later frame, so the test has to step before it looks for the command, and the ASSERT guards
    // the access to index 0.
    JavaCall::handlerCallC(CALLC_SHARE_RESULT_401, "shot_1.png");
    ASSERT_TRUE(stepUntilCommand());
    const platformtest::Command sent = parseCommand(env.commands()[0]);
    EXPECT_EQ(sent.code, 402);
    EXPECT_EQ(sent.params, (std::vector<std::string>{writablePath() + "shot_1.png", "#Vevi"}));
    EXPECT_TRUE(env.driver().logContains("===LOG Take Screenshot success!   hash Tag#Vevi"));
    const Written w = readPng(writablePath() + "shot_1.png");
    EXPECT_TRUE(w.ok);
    // The picture has the size of the whole visible screen, 1280 x 720.
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 720);
}

TEST_F(V2UtilsTest, AFailedOrRefusedCaptureShowsTheErrorDialog) {
    // A step to the parent folder, an absolute path, an empty name and a backslash: none may name
    // a file in the writable folder.
    for (const std::string name : {"../outside.png", "/tmp/abs.png", "", "a\\b.png"}) {
        SCOPED_TRACE(name);
        V2Utils::captureScreenshot(name);
        // Nothing is waiting, so the name was refused before a capture was queued.
        EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0u);
    }
    std::vector<DialogUtil*> shown = platformtest::dialogs();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->getMessage(), "Save screenshot error!");

    // The writable folder cannot be written (a file stands in its way): the
    // capture itself fails.
    env.writable().write("blocker", "x");
    // No folder can be created below a plain file, so this path passes the name check and fails
    // only on writing. That failure comes with a later frame, hence the steps below.
    engine::FileUtils::getInstance()->setWritablePath(writable() + "/blocker/folder");
    V2Utils::captureScreenshot("shot.png");
    for (int i = 0; i < 5; ++i) env.driver().step();
    // Dialogs add up over the test: four from the refused names and one from the failed write.
    EXPECT_EQ(platformtest::dialogs().size(), 5u);
    EXPECT_TRUE(env.commands().empty());
}

TEST_F(V2UtilsTest, SupportChatOpensTheLinkWithoutACommand) {
    // The recorder is not passed to anything; it has to exist before the call, so that the link
    // opened by the wrapper ends up in its list.
    LinkRecorder app;
    GameConfigManager::getInstance()->u_chat_fb = "https://m.me/support";
    V2Utils::openMessageFacebookSupport();
    EXPECT_EQ(app.getOpenedURLs(), std::vector<std::string>{"https://m.me/support"});
    EXPECT_TRUE(env.driver().logContains("=-=-=-=-=-====== clmn:   https://m.me/support"));
    EXPECT_TRUE(env.commands().empty());
}

}  // namespace
