#include "platform/Util.h"

#include "core/GameConfigManager.h"
#include "engine/base/Clock.h"
#include "platform/StringUtil.h"

int64_t Util::getMillisecondTimestamp() { return engine::Clock::nowMillis(); }

int64_t Util::getSecondTimestamp() { return engine::Clock::nowMillis() / 1000; }

std::string Util::buildAvatar(int id) {
    if (id >= 2000) return std::to_string(id % 4 + 1);
    return StringUtil::replace(GameConfigManager::getInstance()->avatar_build, "%avaNO%", std::to_string(id));
}

std::string Util::buildFBAvatar(std::string facebookId) {
    return StringUtil::replace(GameConfigManager::getInstance()->avatar_fb, "%fbID%", facebookId);
}

std::string Util::buildAvatar(std::string text, int id) {
    if (id >= 2000) return buildAvatar(id);
    if (text.rfind("fb.", 0) == 0) return id > 999 ? buildAvatar(id % 1000) : buildFBAvatar(text.substr(3));
    if (id >= 0 && id <= 999) return buildAvatar(id);
    return std::string(kAvatarHost) + "/avatar_files/5/3/f/9/" + text + "_160_2.jpg";
}
