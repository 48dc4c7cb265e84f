/*
 * Passes the screens' requests on to the Java side, mostly as one JavaCall command with its
 * arguments as strings. The picture shares first load a sprite, draw it into a PNG under a name
 * made from the clock, and send the file's path only once saving has succeeded. The screenshot
 * share reaches the same last step from a callback, after the capture. Links from the
 * configuration go through LinkRule before anything is opened.
 */
#include "platform/V2Utils.h"

#include "core/GameConfigManager.h"
#include "core/ResourcePaths.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/JavaCall.h"
#include "platform/LinkRule.h"
#include "platform/Util.h"
#include "ui/GameUIManager.h"

namespace {

// Read from the configuration at each share, so a tag that changes while the app runs is used from
// the next share on.
const std::string& hashTag() { return GameConfigManager::getInstance()->hashTagShareImage; }

// Renders the sprite (with its children) at scale 1 into a PNG without
// alpha; false when it cannot be drawn or written.
bool saveSprite(engine::Sprite* sprite, const std::string& path) {
    // The content size doesn't include the sprite's scale, which is why the scale is set to 1
    // below: picture and target then have the same size.
    const engine::Size size = sprite->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (target == nullptr) return false;
    sprite->setScale(1.f);
    // With its bottom left corner at the origin the sprite fills the target exactly; anchored at
    // its middle, three quarters of it would fall outside. These settings stay on the sprite, so
    // pass one made for this purpose and not one on screen.
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    sprite->setPosition(0.f, 0.f);
    // Cleared to opaque black: the file keeps no alpha, so see-through parts of the picture come
    // out on black.
    target->beginWithClear(0.f, 0.f, 0.f, 1.f);
    target->visit(sprite);
    target->end();
    return target->saveToFile(path, false, nullptr);
}

// The common end of all image shares. The file must already be written, since only its path
// travels, with the hash tag after it.
void shareSavedImage(const std::string& path) {
    JavaCall::CallAndroid(JAVA_FN_SHARE_DATA, {path, hashTag()});
}

}  // namespace

void V2Utils::onFacebookLogin(int kind) { JavaCall::loginFace(kind); }

void V2Utils::onPurchaseIAP(std::string productId) {
    // Logged before the call, because the move below gives the text away.
    engine::log("===LOG IAP:    %s", productId.c_str());
    JavaCall::buyIAP(std::move(productId));
}

void V2Utils::sendTagOneSignal(std::string key, std::string value) {
    JavaCall::sendTagOneSignal(std::move(key), std::move(value));
}

void V2Utils::getFriendInfo(std::string) { JavaCall::CallAndroid(JAVA_FN_FRIEND_INFO, {""}); }

void V2Utils::sendShareRefrenceCode(std::string text) { JavaCall::sendShareRefrenceCode(std::move(text)); }

void V2Utils::onFacebookShare() { JavaCall::CallAndroid(JAVA_FN_FACEBOOK_SHARE, {}); }

// The page and group links come from the downloaded configuration; the Java
// side opens them outside the app.
void V2Utils::onFacebookFanpage() {
    GameConfigManager* config = GameConfigManager::getInstance();
    // A refused link ends the call here, so the Java side doesn't get the page id either.
    if (!LinkRule::check(LinkRule::Target::Opener, config->fanpageURL, "fan page link")) return;
    JavaCall::CallAndroid(JAVA_FN_FACEBOOK_FANPAGE, {config->fanpageID, config->fanpageURL});
}

void V2Utils::onFacebookGroup() {
    GameConfigManager* config = GameConfigManager::getInstance();
    if (!LinkRule::check(LinkRule::Target::Opener, config->groupURL, "group link")) return;
    JavaCall::CallAndroid(JAVA_FN_FACEBOOK_GROUP, {config->groupID, config->groupURL});
}

void V2Utils::sendLogEvent(std::vector<std::string> params) {
    JavaCall::CallAndroid(JAVA_FN_LOG_EVENT, std::move(params));
}

void V2Utils::onCall(std::string phoneNumber) { JavaCall::onCall(std::move(phoneNumber)); }

void V2Utils::removeAllHandleNoti() { JavaCall::CallAndroid(JAVA_FN_REMOVE_LOCAL_NOTIFICATIONS, {}); }

// The bridge takes strings only, so the time goes as decimal text. The order of the five values is
// the order in which they are sent.
void V2Utils::onPushNotiLocal(std::string title, std::string text, std::string kind, std::string id, int time) {
    JavaCall::CallAndroid(JAVA_FN_LOCAL_NOTIFICATION,
                          {std::move(title), std::move(text), std::move(kind), std::move(id), std::to_string(time)});
}

// Two empty arguments here, one for the SIM checks and none for removing notifications: the count
// differs from command to command, so don't even them out.
void V2Utils::getDeviceID() { JavaCall::CallAndroid(JAVA_FN_DEVICE_ID, {"", ""}); }

void V2Utils::sendCheck2Sim() {
    engine::log("send check 2 sim");
    JavaCall::CallAndroid(JAVA_FN_CHECK_SIM, {""});
}

void V2Utils::sendCheck1Sim() {
    engine::log("send check 1 sim");
    JavaCall::CallAndroid(JAVA_FN_CHECK_SIM1, {""});
}

std::string V2Utils::shareImagePath() {
    // Two calls within one second give the same path, and calls in different seconds don't.
    // Callers therefore ask once and use that result for both saving and sharing.
    return engine::FileUtils::getInstance()->getWritablePath() + "img_" +
           std::to_string(static_cast<long long>(Util::getSecondTimestamp())) + ".png";
}

bool V2Utils::isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned, so the bytes of non-English letters, 0x80 and up, don't count as negative
    // and fail the control character test.
    for (unsigned char ch : name)
        if (ch == '/' || ch == '\\' || ch < 0x20 || ch == 0x7F) return false;
    return true;
}

void V2Utils::onShareFacebookWithData(std::string imagePath, std::string text) {
    engine::Sprite* sprite = engine::Sprite::create(imagePath);
    if (sprite == nullptr) return;
    const engine::Size size = sprite->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, res::FONTS_ZAWGYI_ONE_TTF, 50.f, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Without a label the picture is still shared, just without the text.
    if (label != nullptr) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The text's middle, as a share of the picture's size: on an 800 x 600 picture it lies at
        // (180, 390).
        label->setPosition(0.225f * size.width, 0.65f * size.height);
        sprite->addChild(label);
    }
    const std::string path = shareImagePath();
    if (!saveSprite(sprite, path)) return;
    engine::log("--------->onShareFacebookWithData PATH     %s", path.c_str());
    shareSavedImage(path);
}

void V2Utils::onShareFacebookWithImage(std::string imagePath) {
    engine::Sprite* sprite = engine::Sprite::create(imagePath);
    if (sprite == nullptr) return;
    const std::string path = shareImagePath();
    engine::log("--------->onShareFacebookWithImage PATH     %s", path.c_str());
    if (!saveSprite(sprite, path)) return;
    shareSavedImage(path);
}

void V2Utils::captureScreenshot(std::string fileName) {
    // The name comes from the Java side: only a plain name in the writable
    // folder is written.
    if (!isPlainFileName(fileName)) {
        engine::log("screenshot: refused file name");
        GameUIManager::getInstance()->showConfirmDialog("Save screenshot error!", false);
        return;
    }
    // The callback may run after this function has returned, so it captures nothing and works only
    // with its own arguments and the shared managers.
    engine::captureScreen(
        [](bool succeed, const std::string& outputFile) {
            if (!succeed) {
                GameUIManager::getInstance()->showConfirmDialog("Save screenshot error!", false);
                return;
            }
            engine::log("===LOG Take Screenshot success!   hash Tag%s", hashTag().c_str());
            shareSavedImage(outputFile);
        },
        fileName);
}

// Unlike the page and group links, this one is handed to LinkRule to open, and no bridge command
// is sent from here.
void V2Utils::openMessageFacebookSupport() {
    const std::string& link = GameConfigManager::getInstance()->u_chat_fb;
    engine::log("=-=-=-=-=-====== clmn:   %s", link.c_str());
    LinkRule::openOutside(link, "support link");
}
