/*
 * Loads the UI texts and answers lookups by key. loadLookupData picks the language, prefers the
 * downloaded table from the key-value store and falls back to the asset file. CFS then searches
 * the main table before the shipped one. Lookups made before any load still work, but find only
 * the few built-in texts.
 */
#include "core/ConfigLoader.h"

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

const char* refusal(TextTable::LoadResult result) {
    switch (result) {
        case TextTable::LoadResult::NotJson: return "not JSON";
        case TextTable::LoadResult::NoTextObject: return "no \"ConfigClient\" object";
        default: return "empty";
    }
}

}  // namespace

const char* ConfigLoader::builtInText(const std::string& key) {
    // What the client shows for its own recovery when no table has the text.
    static const struct {
        const char* key;
        const char* text;
    } kBuiltIn[] = {
        {"low_network", "The network is slow. Reconnect?"},
        {"reconnecting", "Reconnecting..."},
        {"reconnect_failed", "Cannot reach the server. Trying again..."},
        {"ok", "OK"},
        {"label_cancel", "Cancel"},
    };
    for (const auto& entry : kBuiltIn)
        if (key == entry.key) return entry.text;
    return nullptr;
}

ConfigLoader* ConfigLoader::getInstance() {
    // The lambda runs once, on the first call, so init() is done before anyone gets the pointer.
    // The object is never deleted.
    static ConfigLoader* instance = [] {
        auto* loader = new ConfigLoader();
        loader->init();
        return loader;
    }();
    return instance;
}

void ConfigLoader::loadLookupData() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A stored language wins over the configured one. Zero selects the English table, and any
    // other value selects the other one.
    const int lang = store->getIntegerForKey(res::KEY_LANGUAGE_EN, GameConfigManager::getInstance()->languageConfig);
    std::string text = store->getStringForKey(lang != 0 ? "config_text_other" : "config_text_en", "");

    // The asset is read again only when needed. The language flag is not cleared here, so each
    // call rereads the file while it is nonzero.
    if (!_shipped.isLoaded() || GamePlayManager::getInstance()->isChangeLanguage != 0) {
        const std::string& file = lang != 0 ? res::CONFIG_TEXT_RODUDOR_JSON : res::CONFIG_TEXT_EN_JSON;
        const std::string asset = engine::FileUtils::getInstance()->getStringFromFile(file);
        if (!asset.empty()) {
            TextTable::LoadResult result = _shipped.load(asset);
            if (result != TextTable::LoadResult::Loaded)
                engine::log("text table %s refused: %s", file.c_str(), refusal(result));
        }
        if (text.empty()) text = asset;
    }

    // Also reached when nothing was downloaded and the shipped table was already loaded, because
    // the asset is then not read again. The main table stays as it was.
    if (text.empty()) {
        engine::log("Content NULL!!!");
        return;
    }
    TextTable::LoadResult result = _main.load(text);
    if (result == TextTable::LoadResult::Loaded) engine::log("load text config success!");
    else engine::log("text table refused: %s; keeping the previous one", refusal(result));
}

std::string ConfigLoader::CFS(const std::string& key) {
    std::string text;
    if (_main.find(key, text)) return text;
    // For example, "ok" gives "OK" here, while a key without a built-in text gives an empty
    // string, not the "is Missing" message.
    if (!_shipped.isLoaded()) {
        const char* builtIn = builtInText(key);
        return builtIn != nullptr ? std::string(builtIn) : std::string();
    }
    if (_shipped.find(key, text)) return text;
    return "Config key: " + key + " is Missing";
}

void ConfigLoader::resetForTests() {
    _main.clear();
    _shipped.clear();
}
