#include "core/TextTable.h"

#include "platform/JsonUtil.h"

TextTable::LoadResult TextTable::load(const std::string& text) {
    if (text.empty()) return LoadResult::Empty;
    // Parse into a temporary so a bad text never clears a good table.
    rapidjson::Document parsed;
    if (!JsonUtil::parse(text, parsed)) return LoadResult::NotJson;
    if (!parsed.IsObject() || !JsonUtil::isObject(parsed, "ConfigClient")) return LoadResult::NoTextObject;
    _doc.Swap(parsed);
    _loaded = true;
    return LoadResult::Loaded;
}

bool TextTable::find(const std::string& key, std::string& text) const {
    if (!_loaded) return false;
    const rapidjson::Value* table = JsonUtil::getObject(_doc, "ConfigClient");
    if (!JsonUtil::isString(table, key)) return false;
    text = JsonUtil::getString(table, key);
    return true;
}

void TextTable::clear() {
    rapidjson::Document empty;
    _doc.Swap(empty);
    _loaded = false;
}
