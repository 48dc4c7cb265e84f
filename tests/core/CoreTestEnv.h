#pragma once
// A fresh process's state for the core tests: a temporary writable folder
// with its own settings database and device key, a temporary asset root, a
// stepped engine, the shared records back at their start values, and the
// commands to the Java side captured.

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Driver.h"
#include "support/TempDir.h"

class CoreTestEnv {
public:
    CoreTestEnv();
    ~CoreTestEnv();

    engine::testing::Driver& driver() { return *_driver; }
    const testsupport::TempDir& writable() const { return _writable; }
    const testsupport::TempDir& assets() const { return _assets; }

    // Commands handed to the Java side, as JSON texts, oldest first.
    const std::vector<std::string>& commands() const { return *_commands; }
    // The codes of those commands.
    std::vector<int> commandCodes() const;
    void clearCommands() { _commands->clear(); }

    // Simulates a new process on the same device: the singletons go back to
    // their start values, the settings database and the device key stay.
    void restartProcess();

private:
    void resetRecords();

    testsupport::TempDir _writable;
    testsupport::TempDir _assets;
    std::unique_ptr<engine::testing::Driver> _driver;
    std::shared_ptr<std::vector<std::string>> _commands;
};
