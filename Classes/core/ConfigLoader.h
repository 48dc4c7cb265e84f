#pragma once
// The UI text lookup. Two tables: the main one (the downloaded table of the
// current language, or the shipped one when nothing was downloaded) and the
// shipped one (the asset file of the current language), which fills the main
// table's gaps. Main thread only.

#include <string>

#include "core/TextTable.h"
#include "engine/scene/Node.h"

class ConfigLoader : public engine::Node {
public:
    static ConfigLoader* getInstance();

    // (Re)loads both tables for the current language.
    void loadLookupData();
    // The text of key: the main table first, then the shipped table; a key
    // in neither gives "Config key: <key> is Missing", and every key gives ""
    // (or its built-in text) while the shipped table is not loaded.
    std::string CFS(const std::string& key);
    // The built-in text of a key the client needs for its own recovery
    // (used while no table is loaded), or null.
    static const char* builtInText(const std::string& key);

    const TextTable& getMainTable() const { return _main; }
    const TextTable& getShippedTable() const { return _shipped; }
    // Forgets both tables (tests start from a new process's state).
    void resetForTests();

private:
    ConfigLoader() = default;

    TextTable _main;
    TextTable _shipped;
};
