#pragma once
// One UI text table: a JSON object whose "ConfigClient" member maps text keys
// to texts. A value that is not a string counts as absent.

#include <rapidjson/document.h>

#include <string>

class TextTable {
public:
    // Why a text was refused by load().
    enum class LoadResult { Loaded, Empty, NotJson, NoTextObject };

    TextTable() = default;
    // Holds a pointer into its own document.
    TextTable(const TextTable&) = delete;
    TextTable& operator=(const TextTable&) = delete;

    // Replaces the table with the parsed text. A text that does not parse, or
    // whose root or "ConfigClient" member is not an object, leaves the table
    // as it was.
    LoadResult load(const std::string& text);
    bool isLoaded() const { return _loaded; }
    // The text of key; false when the table is not loaded or the key is
    // missing, null or not a string.
    bool find(const std::string& key, std::string& text) const;
    void clear();

private:
    rapidjson::Document _doc;
    const rapidjson::Value* _texts = nullptr;  // the "ConfigClient" object of _doc
    bool _loaded = false;
};
