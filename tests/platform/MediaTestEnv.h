#pragma once
// A stepped engine with a temporary writable folder (its own settings
// database) and a temporary asset root, for tests that need no Java side.
// (Programs that link the VM scan no thread-local storage for leaks, which
// makes the TLS library's per-thread state look leaked; these tests keep
// the VM out of their program.)

#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "support/TempDir.h"

class MediaTestEnv {
public:
    MediaTestEnv() {
        _driver = std::make_unique<engine::testing::Driver>();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetForTests();
        files->setWritablePath(_writable.path());
        files->setResourceRoot(_assets.path());
        engine::KeyValueStore::resetForTests();
    }
    ~MediaTestEnv() {
        _driver.reset();
        engine::KeyValueStore::resetForTests();
        engine::FileUtils::getInstance()->resetForTests();
    }
    MediaTestEnv(const MediaTestEnv&) = delete;
    MediaTestEnv& operator=(const MediaTestEnv&) = delete;

    engine::testing::Driver& driver() { return *_driver; }
    const testsupport::TempDir& writable() const { return _writable; }
    const testsupport::TempDir& assets() const { return _assets; }
    // A new process on the same device: the settings database is reopened.
    void restartProcess() {
        _driver.reset();
        _driver = std::make_unique<engine::testing::Driver>();
        engine::KeyValueStore::resetForTests();
    }

private:
    testsupport::TempDir _writable;
    testsupport::TempDir _assets;
    std::unique_ptr<engine::testing::Driver> _driver;
};
