#include "core/TextTable.h"

#include "platform/JsonUtil.h"

TextTable::LoadResult TextTable::load(const std::string& text) {
    if (text.empty()) return LoadResult::Empty;
    // Parse into a temporary so a bad text never clears a good table.
    rapidjson::Document parsed;
    if (!JsonUtil::parse(text, parsed)) return LoadResult::NotJson;
    if (!parsed.IsObject() || !JsonUtil::isObject(parsed, "ConfigClient")) return LoadResult::NoTextObject;
    _doc.Swap(parsed);
    _texts = JsonUtil::getObject(_doc, "ConfigClient");
    _loaded = true;
    return LoadResult::Loaded;
}

bool TextTable::find(const std::string& key, std::string& text) const {
    if (!_loaded) return false;
    // One member lookup per text (a table holds thousands of keys).
    const rapidjson::Value* value = JsonUtil::member(_texts, key);
    if (value == nullptr || !value->IsString()) return false;
    text.assign(value->GetString(), value->GetStringLength());
    return true;
}

void TextTable::clear() {
    rapidjson::Document empty;
    _doc.Swap(empty);
    _texts = nullptr;
    _loaded = false;
}
