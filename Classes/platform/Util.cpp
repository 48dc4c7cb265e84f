/*
 * Turns avatar numbers and texts into picture references, puts captions and icons on buttons, and
 * reads the clock and JSON values for the screens. The two-argument buildAvatar decides which kind
 * of avatar is meant and hands over to the other two builders where it can. The button helpers add
 * what they create to the button and also return the label for further changes.
 */
#include "platform/Util.h"

#include "core/GameConfigManager.h"
#include "core/HostSettings.h"
#include "core/ResourcePaths.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/UrlUtil.h"

int64_t Util::getMillisecondTimestamp() { return engine::Clock::nowMillis(); }

// Whole seconds, rounded down: 1999 ms gives 1.
int64_t Util::getSecondTimestamp() { return engine::Clock::nowMillis() / 1000; }

std::string Util::buildAvatar(int id) {
    // The remainder picks one of four pictures in turn: 2000 gives "1", 2003 gives "4" and 2004
    // gives "1" again.
    if (id >= 2000) return std::to_string(id % 4 + 1);
    return StringUtil::replace(GameConfigManager::getInstance()->avatar_build, "%avaNO%", std::to_string(id));
}

std::string Util::buildFBAvatar(std::string facebookId) {
    // One path segment, whatever the server sent.
    return StringUtil::replace(GameConfigManager::getInstance()->avatar_fb, "%fbID%",
                               UrlUtil::percentEncode(facebookId));
}

std::string Util::buildAvatar(std::string text, int id) {
    if (id >= 2000) return buildAvatar(id);
    // Has to come before the range test below: "fb.123" with number 5 means the Facebook picture
    // of 123, not built-in avatar 5. From 1000 to 1999 the number wins over the Facebook id, less
    // its thousand: 1005 gives built-in avatar 5.
    if (text.rfind("fb.", 0) == 0) return id > 999 ? buildAvatar(id % 1000) : buildFBAvatar(text.substr(3));
    // What passes this line is a negative number, or 1000 to 1999 without the "fb." prefix; only
    // then does the text itself name the picture.
    if (id >= 0 && id <= 999) return buildAvatar(id);
    // Another player's text: percent-encoded, so it stays one path segment.
    return HostSettings::getInstance()->getHosts().avatarServer + "/avatar_files/5/3/f/9/" +
           UrlUtil::percentEncode(text) + "_160_2.jpg";
}

engine::Label* Util::addButtonName(engine::Node* button, const std::string& text, int fontSize,
                                   const std::string& fontFile, engine::Color3B color, engine::Vec2 position) {
    if (button == nullptr) {
        engine::logOnce("Util.addButtonName.null", "addButtonName: no button for '" + text + "'");
        return nullptr;
    }
    // Centred from the start: laid out once.
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, static_cast<float>(fontSize),
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (label == nullptr) return nullptr;
    label->setColor(color);
    const engine::Size& size = button->getContentSize();
    // Exactly (0, 0) stands for "no position given", so a label can't be put on the button's
    // corner this way. A 200 x 100 button gets its label at (100, 45).
    if (position.x == 0.f && position.y == 0.f) position = engine::Vec2(size.width / 2.f, size.height * 0.45f);
    label->setPosition(position);
    button->addChild(label);
    return label;
}

engine::Label* Util::addButtonNameSprite(engine::Node* button, const std::string& icon, const std::string& text,
                                         int fontSize) {
    if (button == nullptr) {
        engine::logOnce("Util.addButtonNameSprite.null", "addButtonNameSprite: no button for '" + text + "'");
        return nullptr;
    }
    const engine::Size& size = button->getContentSize();
    if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
        sprite->setPosition(size.width * 0.15f, size.height / 2.f);
        button->addChild(sprite);
    } else {
        engine::logOnce("Util.addButtonNameSprite.icon." + icon, "addButtonNameSprite: no icon '" + icon + "'");
    }
    engine::Label* label = engine::Label::createWithTTF(text, res::FONTS_ZAWGYI_ONE_TTF, static_cast<float>(fontSize));
    if (label == nullptr) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    // Anchored at its left middle, the label grows to the right with longer text and its start
    // stays put: on a button 200 wide the icon is centred at 30 and the text begins at 60.
    label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    label->setPosition(size.width * 0.3f, size.height * 0.45f);
    button->addChild(label);
    return label;
}

std::vector<unsigned char> Util::getUTF8bytes(const rapidjson::Value& value) {
    const std::string text = JsonUtil::toString(value);
    return std::vector<unsigned char>(text.begin(), text.end());
}
