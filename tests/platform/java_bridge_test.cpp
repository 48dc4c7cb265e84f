// The Java bridge without a VM: the command texts byte for byte, every call
// in and its effect on the records, the hand-over to the main thread, and
// the log lines of calls that carry secrets.

#include <gtest/gtest.h>

#include <functional>

#include "CoreTestEnv.h"
#include "PlatformTestUtil.h"
#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/KeyValueStore.h"
#include "platform/JavaCall.h"
#include "ui/GameUIManager.h"

namespace {

using platformtest::servicesSent;

// Drives JavaCall without a VM and checks both directions through what CoreTestEnv collects.
// Commands going out are compared as exact JSON texts from env.commands(). Calls coming in go
// through handlerCallC, wait in the main thread queue and are handled by env.driver().step(),
// after which the tests read the singletons, the key-value store, the log and the requests sent.
// Two tables carry most of the cases, one of commands and one of incoming codes, so a new code
// usually needs just a new row. The checks rely on a new CoreTestEnv starting from cleared
// records.
engine::KeyValueStore* kv() { return engine::KeyValueStore::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
GamePlayManager* session() { return GamePlayManager::getInstance(); }
GameUIManager* ui() { return GameUIManager::getInstance(); }

TEST(JavaBridgeCommands, TextsAreCompactJsonInOrderByteForByte) {
    CoreTestEnv env;
    // sendTypeCx takes its text from this key and not from its argument: the rows below pass "not
    // this" and an empty string, and both expect "stored cx".
    kv()->setStringForKey("content_cx", "stored cx");
    // Pairs a send with its exact text. The send is a callable because the JavaCall methods take
    // different arguments.
    struct Row {
        std::function<void()> send;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {[] { JavaCall::CallAndroid(9, {}); }, R"({"functionName":9,"params":[]})"},
        {[] { JavaCall::loginFace(1); }, R"({"functionName":202,"params":["","1"]})"},
        {[] { JavaCall::loginFace(0); }, R"({"functionName":202,"params":["","0"]})"},
        {[] { JavaCall::CallAndroid(124, {""}); }, R"({"functionName":124,"params":[""]})"},
        {[] { JavaCall::checkInternetConnection(); }, R"({"functionName":9,"params":[]})"},
        {[] { JavaCall::sendTagOneSignal("deviceid", "d-1"); }, R"({"functionName":105,"params":["deviceid","d-1"]})"},
        {[] { JavaCall::sendShareRefrenceCode("join me"); }, R"({"functionName":502,"params":["join me"]})"},
        {[] { JavaCall::setWakeLook(true); }, R"({"functionName":108,"params":["1"]})"},
        {[] { JavaCall::setWakeLook(false); }, R"({"functionName":108,"params":["0"]})"},
        {[] { JavaCall::showVideoAd(); }, R"({"functionName":109,"params":[]})"},
        {[] { JavaCall::buyIAP("chips_099"); }, R"({"functionName":8,"params":["chips_099"]})"},
        {[] { JavaCall::onCall("+95 9 123"); }, R"({"functionName":69,"params":["+95 9 123"]})"},
        {[] { JavaCall::getInfoClickNotification(); }, R"({"functionName":140317,"params":[]})"},
        {[] { JavaCall::verifyPhoneNumber(); }, R"({"functionName":6954,"params":[]})"},
        {[] { JavaCall::sendTypeCx(true, "not this"); }, R"({"functionName":160119,"params":["1","stored cx"]})"},
        {[] { JavaCall::sendTypeCx(false, ""); }, R"({"functionName":160119,"params":["0","stored cx"]})"},
        // Quote, backslash, line break, tab and a control character are
        // escaped; Rodudor (Zawgyi) text and a 4-byte sequence pass raw.
        {[] { JavaCall::CallAndroid(502, {"a\"b\\c\nd\te\x01"}); },
         R"({"functionName":502,"params":["a\"b\\c\nd\te\u0001"]})"},
        {[] { JavaCall::CallAndroid(502, {"\xE1\x80\x80\xE1\x80\xAC \xF0\x9F\x98\x80"}); },
         "{\"functionName\":502,\"params\":[\"\xE1\x80\x80\xE1\x80\xAC \xF0\x9F\x98\x80\"]}"},
        {[] { JavaCall::CallAndroid(1432017, {"id", "https://x.example/p?a=1&b=2"}); },
         R"({"functionName":1432017,"params":["id","https://x.example/p?a=1&b=2"]})"},
    };
    for (const Row& row : rows) {
        // The rows share one env, so the commands of the row before must go first, or the count
        // below would grow with each row.
        env.clearCommands();
        row.send();
        // Fatal, because the next line indexes element 0. The exact count also catches a call that
        // sends its command twice.
        ASSERT_EQ(env.commands().size(), 1u) << row.expected;
        EXPECT_EQ(env.commands()[0], row.expected);
    }
}

TEST(JavaBridgeCommands, VideoAdBlocksBackgroundCallsAndNetworkCheckAnswersTheLastReport) {
    CoreTestEnv env;
    kv()->setBoolForKey("AllowForBgCall", true);
    JavaCall::showVideoAd();
    // The fallback is the opposite of the expected value, so a key that was never written would
    // fail the check.
    EXPECT_FALSE(kv()->getBoolForKey("AllowForBgCall", true));

    // Each call sends a new query but returns the state already on record, so its result lags
    // behind the answer. Here the sequence is false, false while the "1" is queued, then true
    // after the frame.
    EXPECT_FALSE(JavaCall::checkInternetConnection());  // nothing reported yet
    JavaCall::handlerCallC(CALLC_INTERNET, "1");
    EXPECT_FALSE(JavaCall::checkInternetConnection());  // the answer waits for the frame
    env.driver().step();
    EXPECT_TRUE(JavaCall::checkInternetConnection());
}

TEST(JavaBridgeCommands, WebViewCommandIsLoggedWithoutItsUrl) {
    CoreTestEnv env;
    // For code 6957 the start line drops the whole params list, since the URL can carry a session
    // id.
    JavaCall::CallAndroid(6957, {"https://pay.example/p?sid=SESSION-SECRET"});
    EXPECT_TRUE(env.driver().logContains(R"(callOut Start {"functionName":6957})"));
    EXPECT_FALSE(env.driver().logContains("SESSION-SECRET"));
    // The counterpart: another code keeps its params in the log, so the check above does not pass
    // merely because params are never logged.
    JavaCall::CallAndroid(69, {"12345"});
    EXPECT_TRUE(env.driver().logContains(R"(callOut Start {"functionName":69,"params":["12345"]})"));
}

// One call in, and what it leaves in the records after the next frame.
struct CallInRow {
    int code;
    std::string text;
    // Runs after the env and the empty scene exist and before the call, so it can set starting
    // values that the call must change or leave alone.
    std::function<void(CoreTestEnv&)> prepare;
    // Runs after one frame. It may step further frames itself, as the row for code 401 with a file
    // name does.
    std::function<void(CoreTestEnv&)> check;
};

// Builds the table of incoming calls. The lambdas capture nothing and reach the records through
// the singletons or the env passed in, so a row stays valid when the runner replaces the env. Rows
// that need no starting state share the empty prepare step.
std::vector<CallInRow> callInRows() {
    auto none = [](CoreTestEnv&) {};
    return {
        {0, "fb-credential",
         none,
         [](CoreTestEnv&) {
             // One call has two effects: the text is kept as the token and the login flag is
             // raised.
             EXPECT_EQ(session()->tokenFacebook, "fb-credential");
             EXPECT_TRUE(session()->isLoginFacebook);
         }},
        {1, "device-1", none, [](CoreTestEnv&) { EXPECT_EQ(config()->deviceId, "device-1"); }},
        {15, "13", none, [](CoreTestEnv&) { EXPECT_EQ(config()->versionDevice, "13"); }},
        {16, "kelbrast.quor.mm", none, [](CoreTestEnv&) { EXPECT_EQ(config()->bundleID, "kelbrast.quor.mm"); }},
        {17, "1.43", none, [](CoreTestEnv&) { EXPECT_EQ(config()->versionCode, "1.43"); }},
        {201, "MM", none, [](CoreTestEnv&) { EXPECT_EQ(config()->countryCode, "MM"); }},
        {2, "5", [](CoreTestEnv&) { config()->prov2 = 9; },
         [](CoreTestEnv&) {
             // A single digit sets prov1 alone. prov2 was set to 9 beforehand and must keep it.
             EXPECT_EQ(config()->prov1, 5);
             EXPECT_EQ(config()->prov2, 9);
         }},
        {2, "12", none,
         [](CoreTestEnv&) {
             // With two digits the text is split after the first: "12" gives 1 and 2.
             EXPECT_EQ(config()->prov1, 1);
             EXPECT_EQ(config()->prov2, 2);
         }},
        {2, "123", none,
         [](CoreTestEnv&) {
             // The split is after the first character and not in the middle, so "123" gives 1 and
             // 23.
             EXPECT_EQ(config()->prov1, 1);
             EXPECT_EQ(config()->prov2, 23);
         }},
        {22, "7", none,
         [](CoreTestEnv&) {
             // Unlike code 2, a single digit here fills both fields, so "7" gives 7 and 7.
             EXPECT_EQ(config()->stateNet1, 7);
             EXPECT_EQ(config()->stateNet2, 7);
         }},
        {22, "", [](CoreTestEnv&) { config()->stateNet1 = config()->stateNet2 = 4; },
         [](CoreTestEnv&) {
             // Empty text resets both fields. They start at 4, so the zeros must have been written
             // by the call.
             EXPECT_EQ(config()->stateNet1, 0);
             EXPECT_EQ(config()->stateNet2, 0);
         }},
        {22, "34", none,
         [](CoreTestEnv&) {
             // Longer text is split as for code 2: "34" gives 3 and 4.
             EXPECT_EQ(config()->stateNet1, 3);
             EXPECT_EQ(config()->stateNet2, 4);
         }},
        {5, "1", none, [](CoreTestEnv&) { EXPECT_TRUE(session()->isConnectInternet); }},
        {5, " 0", [](CoreTestEnv&) { session()->isConnectInternet = true; },
         [](CoreTestEnv&) { EXPECT_FALSE(session()->isConnectInternet); }},
        {5, "yes", [](CoreTestEnv&) { session()->isConnectInternet = true; },
         [](CoreTestEnv&) { EXPECT_FALSE(session()->isConnectInternet); }},
        {9, "", none, [](CoreTestEnv& env) { EXPECT_EQ(env.commandCodes(), std::vector<int>{9}); }},
        {66, R"({"signedData":"sd-1","signature":"sig-1"})", [](CoreTestEnv&) { session()->user->pid = 42; },
         [](CoreTestEnv&) {
             // A purchase is both reported to the server and kept in the store. The keys begin
             // with the player's pid, 42 here, so pid has to be set before the call. The first
             // receipt goes to index 0 and the count becomes 1. The two rows after this one show
             // that text which is not JSON, or a signedData that is not a string, sends no report.
             EXPECT_EQ(platformtest::servicesSentWith(R"("evt":"iap")"), 1u);
             EXPECT_EQ(kv()->getIntegerForKey("42_iap_count", 0), 1);
             EXPECT_EQ(kv()->getStringForKey("42_signdata_0", ""), "sd-1");
             EXPECT_EQ(kv()->getStringForKey("42_signature_0", ""), "sig-1");
         }},
        {66, "not json", none,
         [](CoreTestEnv&) { EXPECT_EQ(platformtest::servicesSentWith(R"("evt":"iap")"), 0u); }},
        {66, R"({"signedData":1,"signature":"s"})", none,
         [](CoreTestEnv&) { EXPECT_EQ(platformtest::servicesSentWith(R"("evt":"iap")"), 0u); }},
        {109, "", none, [](CoreTestEnv&) { EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 1u); }},
        {111, "10", [](CoreTestEnv&) { kv()->setBoolForKey("AllowForBgCall", false); },
         [](CoreTestEnv& env) {
             // prepare stored false, so true here means that closing the video allowed background
             // calls again.
             EXPECT_TRUE(kv()->getBoolForKey("AllowForBgCall", false));
             EXPECT_TRUE(env.driver().logContains("video close call back"));
             EXPECT_TRUE(env.driver().logContains("on back video callin 10"));
             // Read with a fallback of true, so false proves that the key was written.
             EXPECT_FALSE(kv()->getBoolForKey("showVideo", true));  // the reward path ran
         }},
        {117, "GIFT-42", none,
         [](CoreTestEnv&) {
             // The same id goes under both notification keys, and the text is kept as the gift
             // code.
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotification", 0), 2);
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotificationInApp", 0), 2);
             EXPECT_EQ(kv()->getStringForKey("giftcodenoti", ""), "GIFT-42");
         }},
        {117, "", [](CoreTestEnv&) { kv()->setStringForKey("giftcodenoti", "OLD"); },
         [](CoreTestEnv&) {
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotification", 0), 2);
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotificationInApp", 0), 2);
             // Empty text still sets both ids but does not overwrite a gift code stored earlier.
             EXPECT_EQ(kv()->getStringForKey("giftcodenoti", ""), "OLD");
         }},
        {118, "", none,
         [](CoreTestEnv&) {
             // Same two keys as code 117, but with id 1 and no gift code.
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotification", 0), 1);
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotificationInApp", 0), 1);
         }},
        {123, "", [](CoreTestEnv&) { kv()->setBoolForKey("AllowForBgCall", false); },
         [](CoreTestEnv&) { EXPECT_TRUE(kv()->getBoolForKey("AllowForBgCall", false)); }},
        {1310, "", [](CoreTestEnv&) { kv()->setBoolForKey("AllowForBgCall", false); },
         [](CoreTestEnv&) { EXPECT_TRUE(kv()->getBoolForKey("AllowForBgCall", false)); }},
        {143, "FREECHIP", none,
         [](CoreTestEnv& env) {
             // The text chooses the id: FREECHIP gives 1, GIFTCODE gives 2, and the unknown word
             // in the third row leaves -1. A known word is written both to the UI manager and to
             // the store.
             EXPECT_EQ(ui()->idClickNotification, 1);
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotification", 0), 1);
             EXPECT_TRUE(env.driver().logContains("======>CLICK_NOTIFICATION:   FREECHIP"));
         }},
        {143, "GIFTCODE", none,
         [](CoreTestEnv&) {
             EXPECT_EQ(ui()->idClickNotification, 2);
             EXPECT_EQ(kv()->getIntegerForKey("idClickNotification", 0), 2);
         }},
        {143, "OTHER", none, [](CoreTestEnv&) { EXPECT_EQ(ui()->idClickNotification, -1); }},
        {202, "player-7", none,
         [](CoreTestEnv&) { EXPECT_EQ(kv()->getStringForKey("onesignal_playerid", ""), "player-7"); }},
        {203, "token-7", none,
         [](CoreTestEnv&) { EXPECT_EQ(kv()->getStringForKey("onesignal_tokenid", ""), "token-7"); }},
        {401, "-1", none, [](CoreTestEnv&) { EXPECT_EQ(engine::ScreenCapture::pendingCount(), 0u); }},
        {401, "shot.png", none,
         [](CoreTestEnv& env) {
             // Captured after the frame of the call; shared from the next one.
             env.driver().step();
             // The runner has already stepped once, so this looks after the second frame.
             // Comparing the full list also shows that no other command went out in either frame.
             EXPECT_EQ(env.commandCodes(), std::vector<int>{402});
         }},
        {403, "1", none,
         [](CoreTestEnv&) { EXPECT_EQ(servicesSent(R"({"evt":"shareImageFb"})"), 1u); }},
        {403, "0", none,
         [](CoreTestEnv&) { EXPECT_EQ(servicesSent(R"({"evt":"shareImageFb"})"), 0u); }},
        {501, R"({"id":"me","data":[{"id":"a"},{"id":"b"}]})", none,
         [](CoreTestEnv&) { EXPECT_EQ(DataPopupManager::getInstance()->invitedToday, 2); }},
        {1070, "1", [](CoreTestEnv&) { kv()->setBoolForKey("AllowForBgCall", false); },
         [](CoreTestEnv&) {
             // Both rows for code 1070 allow background calls again whatever the text says; the
             // text decides whether the request is sent, with "1" sending it and "-1" not.
             EXPECT_TRUE(kv()->getBoolForKey("AllowForBgCall", false));
             EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 1u);
         }},
        {1070, "-1", [](CoreTestEnv&) { kv()->setBoolForKey("AllowForBgCall", false); },
         [](CoreTestEnv&) {
             EXPECT_TRUE(kv()->getBoolForKey("AllowForBgCall", false));
             EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 0u);
         }},
        {1308, "", none, [](CoreTestEnv&) { EXPECT_TRUE(ui()->isShowFreeChip); }},
        {1309, "GC-9", none,
         [](CoreTestEnv&) {
             // The code is stored and the show flag raised together, so the UI has the text when
             // it sees the flag.
             EXPECT_EQ(ui()->giftCode, "GC-9");
             EXPECT_TRUE(ui()->isShowGiftCode);
         }},
        {6636, "en;Pixel 7;Google", none,
         [](CoreTestEnv& env) {
             // The text is split at semicolons into language, model and brand, in that order.
             // Spaces inside a field are kept, as in "Pixel 7".
             EXPECT_EQ(config()->languageDevice, "en");
             EXPECT_EQ(config()->model, "Pixel 7");
             EXPECT_EQ(config()->brand, "Google");
             EXPECT_TRUE(env.driver().logContains("device info: en;Pixel 7;Google"));
         }},
        {6636, "my;;Brand;extra;", none,
         [](CoreTestEnv&) {
             EXPECT_EQ(config()->languageDevice, "my");
             // An empty field still counts as a field. If it were skipped, "Brand" would move into
             // model. What follows the third field is ignored.
             EXPECT_EQ(config()->model, "");
             EXPECT_EQ(config()->brand, "Brand");
         }},
        {6636, "en", none,
         [](CoreTestEnv&) {
             EXPECT_EQ(config()->languageDevice, "en");
             // Fields that are missing at the end read as empty, so a short text is accepted and
             // still sets the language.
             EXPECT_EQ(config()->model, "");
             EXPECT_EQ(config()->brand, "");
         }},
        {6954, "0912345678", none,
         [](CoreTestEnv&) {
             // A verified number triggers two requests, the refresh and the one that carries the
             // number, and is then kept in the config.
             EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 1u);
             // The number travels; the log shows the request without it.
             EXPECT_EQ(servicesSent(R"({"evt":"mobile","N":"***","T":""})"), 1u);
             EXPECT_EQ(config()->phoneNumber, "0912345678");
         }},
        {6954, "error",
         [](CoreTestEnv& env) {
             // The dialog text comes from the lookup data, so the file has to be written before
             // loadLookupData() reads it.
             env.assets().write("config/text_en.json", R"({"ConfigClient":{"txt_verify_error":"Not verified"}})");
             ConfigLoader::getInstance()->loadLookupData();
         },
         [](CoreTestEnv&) {
             // Fatal, because the next line indexes the first dialog. It leaves just this lambda;
             // the runner goes on to the next row.
             ASSERT_EQ(platformtest::dialogs().size(), 1u);
             EXPECT_EQ(platformtest::dialogs()[0]->getMessage(), "Not verified");
             // The word "error" must not be stored as if it were a phone number, and no refresh is
             // requested.
             EXPECT_EQ(config()->phoneNumber, "");
             EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 0u);
         }},
        {6957, "", none,
         [](CoreTestEnv& env) {
             EXPECT_TRUE(env.driver().logContains("callback webview"));
             EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 1u);
         }},
        {170119, "",
         [](CoreTestEnv&) {
             // Both values come from the store, since the call itself has empty text: is_cx
             // becomes the "1" and content_cx the second param.
             kv()->setBoolForKey("is_cx", true);
             kv()->setStringForKey("content_cx", "cx text");
         },
         [](CoreTestEnv& env) {
             ASSERT_EQ(env.commands().size(), 1u);
             EXPECT_EQ(env.commands()[0], R"({"functionName":160119,"params":["1","cx text"]})");
         }},
    };
}

// Plays each row in a fixed order: new env, empty scene, prepare, call, one frame, check.
// Preparing after the call would still precede the frame, but the call would then no longer arrive
// in the prepared state.
TEST(JavaBridgeCallsIn, EveryCodeChangesTheRecordsItNames) {
    for (const CallInRow& row : callInRows()) {
        // A failure inside a check lambda is reported at its line in the table; this adds the code
        // and text of the row that was running.
        SCOPED_TRACE("code " + std::to_string(row.code) + " text '" + row.text + "'");
        CoreTestEnv env;
        env.driver().runEmptyScene();
        row.prepare(env);
        JavaCall::handlerCallC(row.code, row.text);
        env.driver().step();
        // Compared without the text, because for some codes, such as 0 and 66, the log line leaves
        // it out.
        EXPECT_TRUE(env.driver().logContains("=========>ANDROID_CALL_C____" + std::to_string(row.code) + "_____"));
        row.check(env);
        // Captures are reached through static calls and not through env, so one still pending
        // could otherwise carry over into the next row, where code 401 with "-1" expects none.
        engine::ScreenCapture::cancelPending();
    }
}

TEST(JavaBridgeCallsIn, CodesWithoutAnEffectOnlyLog) {
    // Includes codes outside the table above and a negative one, so an unknown code has to fall
    // through without harm.
    for (int code : {4, 10, 18, 23, 31, 116, 500, 1002, 220219, 77777, -3}) {
        SCOPED_TRACE(code);
        CoreTestEnv env;
        env.driver().runEmptyScene();
        // The text "1" would have a visible effect under codes that are handled: it would set
        // deviceId under 1, prov1 under 2 and the connection flag under 5. The checks below look
        // at those same fields.
        JavaCall::handlerCallC(code, "1");
        env.driver().step();
        EXPECT_EQ(env.driver().logCount("=========>ANDROID_CALL_C____" + std::to_string(code) + "_____1"), 1u);
        EXPECT_TRUE(env.commands().empty());
        EXPECT_EQ(servicesSent(R"({"evt":"uag"})"), 0u);
        EXPECT_EQ(config()->deviceId, "");
        EXPECT_EQ(config()->prov1, 0);
        EXPECT_FALSE(session()->isConnectInternet);
        EXPECT_TRUE(platformtest::dialogs().empty());
    }
}

TEST(JavaBridgeCallsIn, RunOnlyInTheNextFrameInArrivalOrder) {
    CoreTestEnv env;
    JavaCall::handlerCallC(1, "first");
    JavaCall::handlerCallC(6636, "en;A;B");
    JavaCall::handlerCallC(1, "second");
    EXPECT_EQ(engine::MainThreadQueue::getInstance().pendingCount(), 3u);
    EXPECT_EQ(config()->deviceId, "");
    // Even the log line is written by the queued work and not by handlerCallC, so the order of log
    // lines is the order of handling.
    EXPECT_FALSE(env.driver().logContains("ANDROID_CALL_C"));

    env.driver().step();
    // Code 1 came first and third. "second" is left only if the calls ran in arrival order.
    EXPECT_EQ(config()->deviceId, "second");
    EXPECT_EQ(config()->model, "A");
    std::vector<std::string> calls;
    for (const std::string& line : env.driver().logLines())
        if (line.find("ANDROID_CALL_C") != std::string::npos) calls.push_back(line);
    // Comparing whole lines covers order, text and count at once; a call handled twice would add a
    // line.
    EXPECT_EQ(calls, (std::vector<std::string>{"=========>ANDROID_CALL_C____1_____first",
                                               "=========>ANDROID_CALL_C____6636_____en;A;B",
                                               "=========>ANDROID_CALL_C____1_____second"}));
}

TEST(JavaBridgeCallsIn, SecretTextsNeverReachTheLog) {
    const std::string secret = "S3CRET-VALUE";
    // Texts under these codes can be credentials, receipts, gift codes, tokens or phone numbers.
    for (int code : {0, 66, 117, 1309, 203, 6954}) {
        SCOPED_TRACE(code);
        CoreTestEnv env;
        env.driver().runEmptyScene();
        // Receipts are stored under keys that begin with pid, so code 66 gets a player to store
        // them for.
        session()->user->pid = 7;
        // Code 66 needs valid JSON to get past parsing and reach the purchase path, so the secret
        // fills both of its fields. The other codes get the bare secret.
        const std::string text =
            code == 66 ? R"({"signedData":")" + secret + R"(","signature":")" + secret + "\"}" : secret;
        JavaCall::handlerCallC(code, text);
        env.driver().step();
        // The call must still leave its one line. Without this check a call that was not handled
        // would pass as one that kept its secret.
        EXPECT_EQ(env.driver().logCount("=========>ANDROID_CALL_C____" + std::to_string(code) + "_____"), 1u);
        // Looks through the whole log and not just the call's own line, since handling a call can
        // also log requests and store or UI messages.
        for (const std::string& line : env.driver().logLines())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // Other texts are logged as they came.
    CoreTestEnv env;
    JavaCall::handlerCallC(202, "player-id-1");
    env.driver().step();
    EXPECT_TRUE(env.driver().logContains("=========>ANDROID_CALL_C____202_____player-id-1"));
}

}  // namespace
