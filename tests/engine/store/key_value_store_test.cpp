#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "support/FileFault.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::KeyValueStore;

namespace {

int countAside(const std::string& folder) {
    int aside = 0;
    for (const std::string& name : FileUtils::getInstance()->listFiles(folder))
        if (name.rfind("settings.sqlite.corrupt-", 0) == 0) ++aside;
    return aside;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::resetForTests();
        FileUtils::getInstance()->setWritablePath(dir.path());
        engine::LogSink::getInstance().clear();
    }
    void TearDown() override {
        engine::Clock::useRealTime();
        KeyValueStore::resetForTests();
        FileUtils::getInstance()->resetForTests();
    }
    // Closes the file so the next call reads it from disk again.
    void reopen() { KeyValueStore::resetForTests(); }

    KeyValueStore* kv = KeyValueStore::getInstance();
    testsupport::TempDir dir;
};

TEST_F(KeyValueStoreTest, MissingKeysGiveEachDefault) {
    EXPECT_TRUE(kv->getBoolForKey("none", true));
    EXPECT_FALSE(kv->getBoolForKey("none"));
    EXPECT_EQ(kv->getIntegerForKey("none", -7), -7);
    EXPECT_EQ(kv->getIntegerForKey("none"), 0);
    EXPECT_EQ(kv->getInt64ForKey("none", INT64_MIN), INT64_MIN);
    EXPECT_EQ(kv->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(kv->getDoubleForKey("none", -2.25), -2.25);
    EXPECT_EQ(kv->getStringForKey("none", "dflt"), "dflt");
    EXPECT_EQ(kv->getStringForKey("none"), "");
    EXPECT_FALSE(kv->hasKey("none"));
    EXPECT_EQ(kv->getFilePath(), dir.path() + "/settings.sqlite");
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopenExactly) {
    const std::string odd = std::string("a\0b", 3) + "\xE1\x80\x80 \"q\" 'x'";
    const std::string injection = "k'); DROP TABLE kv; --";
    ASSERT_TRUE(kv->setBoolForKey("b", true));
    ASSERT_TRUE(kv->setIntegerForKey("i", INT_MIN));
    ASSERT_TRUE(kv->setInt64ForKey("l", INT64_MAX));
    ASSERT_TRUE(kv->setFloatForKey("f", 0.1f));
    ASSERT_TRUE(kv->setDoubleForKey("d", 1e300));
    ASSERT_TRUE(kv->setStringForKey("s", odd));
    ASSERT_TRUE(kv->setStringForKey("empty", ""));
    ASSERT_TRUE(kv->setStringForKey(injection, "safe"));
    ASSERT_TRUE(kv->setIntegerForKey("over", 1));
    ASSERT_TRUE(kv->setStringForKey("over", "replaced"));
    reopen();
    EXPECT_TRUE(kv->getBoolForKey("b"));
    EXPECT_EQ(kv->getIntegerForKey("i"), INT_MIN);
    EXPECT_EQ(kv->getInt64ForKey("l"), INT64_MAX);
    EXPECT_EQ(kv->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(kv->getDoubleForKey("d"), 1e300);
    EXPECT_EQ(kv->getStringForKey("s"), odd);
    EXPECT_TRUE(kv->hasKey("empty"));
    EXPECT_EQ(kv->getStringForKey("empty", "dflt"), "");
    EXPECT_EQ(kv->getStringForKey(injection), "safe");
    EXPECT_EQ(kv->getStringForKey("over"), "replaced");
    EXPECT_EQ(kv->getIntegerForKey("over", 5), 5);
}

// What each stored type reads as through every getter (defaults: false / -1 /
// -1 / -1 / -1 / "D").
TEST_F(KeyValueStoreTest, CrossTypeReads) {
    using Set = std::function<void(const std::string&)>;
    struct Case {
        const char* what;
        Set set;
        bool asBool;
        int asInt;
        int64_t asInt64;
        float asFloat;
        double asDouble;
        std::string asString;
    };
    auto b = [&](bool v) -> Set { return [=](const std::string& k) { kv->setBoolForKey(k, v); }; };
    auto i = [&](int v) -> Set { return [=](const std::string& k) { kv->setIntegerForKey(k, v); }; };
    auto l = [&](int64_t v) -> Set { return [=](const std::string& k) { kv->setInt64ForKey(k, v); }; };
    auto f = [&](float v) -> Set { return [=](const std::string& k) { kv->setFloatForKey(k, v); }; };
    auto d = [&](double v) -> Set { return [=](const std::string& k) { kv->setDoubleForKey(k, v); }; };
    auto s = [&](const char* v) -> Set { return [=](const std::string& k) { kv->setStringForKey(k, v); }; };
    const std::vector<Case> cases = {
        {"bool true", b(true), true, 1, 1, 1.f, 1.0, "true"},
        {"bool false", b(false), false, 0, 0, 0.f, 0.0, "false"},
        {"int 5", i(5), true, 5, 5, 5.f, 5.0, "5"},
        {"int 0", i(0), false, 0, 0, 0.f, 0.0, "0"},
        {"int -3", i(-3), true, -3, -3, -3.f, -3.0, "-3"},
        {"int64 beyond int", l(INT64_C(5000000000)), true, -1, INT64_C(5000000000), 5e9f, 5e9, "5000000000"},
        {"float 2.75", f(2.75f), true, 2, 2, 2.75f, 2.75, "2.75"},
        {"float 0.1 as text", f(0.1f), true, 0, 0, 0.1f, static_cast<double>(0.1f), "0.1"},
        {"double -7.9", d(-7.9), true, -7, -7, -7.9f, -7.9, "-7.9"},
        {"double too big for int and float", d(1e40), true, -1, -1, -1.f, 1e40, "1e+40"},
        {"string number", s(" 42 "), true, 42, 42, 42.f, 42.0, " 42 "},
        {"string real", s("3.5"), true, 3, 3, 3.5f, 3.5, "3.5"},
        {"string zero", s("0"), false, 0, 0, 0.f, 0.0, "0"},
        {"string true", s("TRUE"), true, -1, -1, -1.f, -1.0, "TRUE"},
        {"string false", s("false"), false, -1, -1, -1.f, -1.0, "false"},
        {"string words", s("hello"), false, -1, -1, -1.f, -1.0, "hello"},
        {"string empty", s(""), false, -1, -1, -1.f, -1.0, ""},
        {"string int overflow", s("99999999999"), true, -1, INT64_C(99999999999), 99999999999.f,
         99999999999.0, "99999999999"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = "cross" + std::to_string(n++);
        c.set(key);
        EXPECT_EQ(kv->getBoolForKey(key, false), c.asBool);
        EXPECT_EQ(kv->getIntegerForKey(key, -1), c.asInt);
        EXPECT_EQ(kv->getInt64ForKey(key, -1), c.asInt64);
        EXPECT_EQ(kv->getFloatForKey(key, -1.f), c.asFloat);
        EXPECT_EQ(kv->getDoubleForKey(key, -1.0), c.asDouble);
        EXPECT_EQ(kv->getStringForKey(key, "D"), c.asString);
    }
    // "bool from words" falls back to the default, whichever it is.
    kv->setStringForKey("words", "maybe");
    EXPECT_TRUE(kv->getBoolForKey("words", true));
}

TEST_F(KeyValueStoreTest, DeleteAndHasKey) {
    kv->setIntegerForKey("gone", 3);
    EXPECT_TRUE(kv->hasKey("gone"));
    EXPECT_TRUE(kv->deleteValueForKey("gone"));
    EXPECT_FALSE(kv->hasKey("gone"));
    EXPECT_EQ(kv->getIntegerForKey("gone", 9), 9);
    EXPECT_TRUE(kv->deleteValueForKey("never-there"));
    reopen();
    EXPECT_FALSE(kv->hasKey("gone"));
}

// A value is on disk the moment its set returns: a child process sets it and
// kills itself at once, without any orderly close.
TEST_F(KeyValueStoreTest, SetSurvivesKilledProcess) {
    kv->setStringForKey("before", "parent");
    reopen();  // the child opens its own connection
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        KeyValueStore* store = KeyValueStore::getInstance();
        bool ok = store->setInt64ForKey("fromChild", INT64_C(1234567890123)) &&
                  store->setStringForKey("before", "child");
        if (!ok) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(kv->getInt64ForKey("fromChild"), INT64_C(1234567890123));
    EXPECT_EQ(kv->getStringForKey("before"), "child");
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideOnce) {
    reopen();
    const std::string path = dir.path() + "/settings.sqlite";
    ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(std::string(4096, '\x5A'), path));
    EXPECT_EQ(kv->getIntegerForKey("k", 11), 11);
    ASSERT_TRUE(kv->setIntegerForKey("k", 12));
    reopen();
    EXPECT_EQ(kv->getIntegerForKey("k"), 12);
    EXPECT_EQ(engine::LogSink::getInstance().count("moved aside"), 1u);
    EXPECT_EQ(countAside(dir.path()), 1);
}

// A file whose header is sound but whose pages are damaged fails the quick
// check at open and goes aside as well.
TEST_F(KeyValueStoreTest, FileFailingItsQuickCheckIsMovedAside) {
    for (int k = 0; k < 200; ++k) ASSERT_TRUE(kv->setStringForKey("key" + std::to_string(k), std::string(300, 'v')));
    reopen();
    const std::string path = dir.path() + "/settings.sqlite";
    {
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::string junk(4096, '\x5A');
        ASSERT_EQ(std::fseek(f, 4096 * 3, SEEK_SET), 0);
        ASSERT_EQ(std::fwrite(junk.data(), 1, junk.size(), f), junk.size());
        std::fclose(f);
    }
    ASSERT_TRUE(kv->setIntegerForKey("k", 12));
    reopen();
    EXPECT_EQ(kv->getIntegerForKey("k"), 12);
    EXPECT_FALSE(kv->hasKey("key0"));
    EXPECT_EQ(countAside(dir.path()), 1);
}

// A batch reads its own sets and commits them together, also on a store
// that replaced a corrupt file.
TEST_F(KeyValueStoreTest, TransactCommitsItsReadsAndSetsTogether) {
    for (const bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt file" : "sound file");
        reopen();
        const std::string path = dir.path() + "/settings.sqlite";
        if (corrupt) {
            FileUtils::getInstance()->removeFile(path);
            ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(std::string(4096, '\x5A'), path));
        } else {
            ASSERT_TRUE(kv->setIntegerForKey("a", 40));
        }
        int runs = 0;
        EXPECT_TRUE(kv->transact([&](KeyValueStore::Batch& batch) {
            ++runs;
            batch.setIntegerForKey("a", batch.getIntegerForKey("a", 0) + 1);
            batch.setIntegerForKey("b", batch.getIntegerForKey("a", 0) + 1);
        }));
        reopen();
        EXPECT_EQ(kv->getIntegerForKey("a"), corrupt ? 1 : 41);
        EXPECT_EQ(kv->getIntegerForKey("b"), corrupt ? 2 : 42);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(KeyValueStoreTest, UnusableFolderFallsBackToMemory) {
    reopen();
    const std::string blocker = dir.path() + "/file-not-folder";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("x", blocker));
    FileUtils::getInstance()->setWritablePath(blocker);  // a file where the folder should be
    EXPECT_FALSE(kv->setStringForKey("m", "kept"));  // held in memory, not in a file
    EXPECT_EQ(kv->getStringForKey("m"), "kept");
    EXPECT_EQ(kv->getFilePath(), "");
}

// A start that cannot use the file for a passing reason keeps it: sets
// report failure and are held in memory, the file is tried again only once a
// retry is due, and then takes what was held. The next normal start finds
// both what the file had and what was held.
TEST_F(KeyValueStoreTest, PassingFailureKeepsTheFileAndWritesHeldValuesLater) {
    using testsupport::FileFault;
    struct Case {
        const char* what;
        FileFault::Kind kind;
        bool lifted;     // the failure ends while the process runs
        bool openFirst;  // it begins once the file is open
        bool readable;   // the file can still be read
    };
    const Case cases[] = {
        {"no descriptors", FileFault::NoDescriptors, true, false, false},
        {"no descriptors to the end", FileFault::NoDescriptors, false, false, false},
        {"file cannot grow", FileFault::FileCannotGrow, true, false, true},
        {"file cannot grow to the end", FileFault::FileCannotGrow, false, false, true},
        {"file stops growing while open", FileFault::FileCannotGrow, true, true, true},
        {"read-only folder", FileFault::ReadOnlyFolder, true, false, true},
        {"read-only folder to the end", FileFault::ReadOnlyFolder, false, false, true},
    };
    const std::string path = dir.path() + "/settings.sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        FileUtils::getInstance()->removeFile(path);
        ASSERT_TRUE(kv->setStringForKey("login", "saved"));
        ASSERT_TRUE(kv->setIntegerForKey("music", 1));
        ASSERT_TRUE(kv->setStringForKey("gone", "x"));
        ASSERT_TRUE(kv->setIntegerForKey("slots", 3));
        reopen();
        if (c.kind == FileFault::ReadOnlyFolder && !FileFault::canLockFolder(dir.path(), KeyValueStore::kFileName)) {
            std::cout << "[ SKIPPED  ] " << c.what
                      << ": this file system cannot make a folder read-only for this user\n";
            continue;
        }
        const int result = testsupport::runInChild([&] {
            engine::Clock::setMillis(1000000);
            FileFault fault(c.kind, dir.path());
            if (c.openFirst && kv->getStringForKey("login") != "saved") return 9;
            if (!fault.apply()) return 10;
            // A count read while the file takes no writes is the file's, so
            // the count written back does not reuse a slot.
            if (c.readable && (kv->getStringForKey("login") != "saved" || kv->getIntegerForKey("slots") != 3))
                return 20;
            if (kv->setIntegerForKey("slots", kv->getIntegerForKey("slots") + 1)) return 21;
            if (kv->setStringForKey("receipt", "r-1")) return 11;
            if (kv->setIntegerForKey("music", 0)) return 12;
            if (kv->deleteValueForKey("gone")) return 13;
            if (kv->getStringForKey("receipt") != "r-1" || kv->getIntegerForKey("music", 5) != 0 || kv->hasKey("gone"))
                return 14;
            // A batch runs on what is held and is held in turn.
            auto bump = [](KeyValueStore::Batch& b) { b.setIntegerForKey("rounds", b.getIntegerForKey("rounds") + 1); };
            if (kv->transact(bump) || kv->transact(bump) || kv->getIntegerForKey("rounds") != 2) return 15;
            // The open file still answers for keys not set meanwhile.
            if (c.openFirst && kv->getStringForKey("login") != "saved") return 16;
            if (!c.lifted) return 0;
            fault.lift();
            // Not due yet: every call in a busy loop must not reopen the file.
            for (int i = 0; i < 100; ++i) kv->getIntegerForKey("music");
            if (kv->setStringForKey("early", "e")) return 17;
            engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);
            if (!kv->setStringForKey("late", "l")) return 18;
            return kv->getFilePath() == path ? 0 : 19;
        });
        if (c.kind == FileFault::ReadOnlyFolder) FileFault::lockFolder(dir.path(), KeyValueStore::kFileName, false);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(kv->getStringForKey("login"), "saved");
        EXPECT_EQ(countAside(dir.path()), 0);
        if (c.lifted) {
            EXPECT_EQ(kv->getStringForKey("receipt"), "r-1");
            EXPECT_EQ(kv->getIntegerForKey("music"), 0);
            EXPECT_FALSE(kv->hasKey("gone"));
            EXPECT_EQ(kv->getStringForKey("early"), "e");
            EXPECT_EQ(kv->getStringForKey("late"), "l");
            EXPECT_EQ(kv->getIntegerForKey("rounds"), 2);
            if (c.readable) {
                EXPECT_EQ(kv->getIntegerForKey("slots"), 4);
            }
        } else {
            EXPECT_FALSE(kv->hasKey("receipt"));
            EXPECT_FALSE(kv->hasKey("rounds"));
            EXPECT_EQ(kv->getIntegerForKey("music"), 1);
            EXPECT_EQ(kv->getStringForKey("gone"), "x");
            EXPECT_EQ(kv->getIntegerForKey("slots"), 3);
        }
    }
}

// Values held while the folder could not be used go into the file once a
// retry is due; one the file refuses for good is left out and does not keep
// the others from it.
TEST_F(KeyValueStoreTest, HeldValuesReachTheFileOnceItOpens) {
    reopen();
    ASSERT_TRUE(kv->setStringForKey("kept", "old"));
    reopen();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(KeyValueStore::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'bad' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string blocker = dir.path() + "/file-not-folder";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("x", blocker));
    FileUtils::getInstance()->setWritablePath(blocker);
    engine::Clock::setMillis(5000000);
    EXPECT_FALSE(kv->setStringForKey("bad", "b"));
    EXPECT_FALSE(kv->setStringForKey("good", "g"));
    EXPECT_FALSE(kv->hasKey("kept"));  // the file is not open: only what is held reads
    FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_FALSE(kv->setStringForKey("also", "a"));  // no retry before it is due
    engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);
    EXPECT_EQ(kv->getStringForKey("kept"), "old");
    reopen();
    EXPECT_EQ(kv->getStringForKey("good"), "g");
    EXPECT_EQ(kv->getStringForKey("also"), "a");
    EXPECT_EQ(kv->getStringForKey("kept"), "old");
    EXPECT_FALSE(kv->hasKey("bad"));
    EXPECT_EQ(countAside(dir.path()), 0);
}

// A file that was only readable takes writes again once a retry is due,
// also when nothing was held meanwhile.
TEST_F(KeyValueStoreTest, ReadOnlyFileTakesWritesOnceItCan) {
    using testsupport::FileFault;
    ASSERT_TRUE(kv->setStringForKey("login", "saved"));
    reopen();
    if (!FileFault::canLockFolder(dir.path(), KeyValueStore::kFileName)) {
        std::cout << "[ SKIPPED  ] this file system cannot make a folder read-only for this user\n";
        return;
    }
    engine::Clock::setMillis(5000000);
    ASSERT_TRUE(FileFault::lockFolder(dir.path(), KeyValueStore::kFileName, true));
    const std::string login = kv->getStringForKey("login");
    FileFault::lockFolder(dir.path(), KeyValueStore::kFileName, false);
    EXPECT_EQ(login, "saved");
    engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);
    EXPECT_TRUE(kv->setStringForKey("next", "n"));
    reopen();
    EXPECT_EQ(kv->getStringForKey("next"), "n");
}

// A damaged file seen only through a read-only connection stays where it
// is; the open for writing that follows judges it and moves it aside.
TEST_F(KeyValueStoreTest, DamagedFileIsJudgedByAnOpenForWriting) {
    for (int k = 0; k < 200; ++k) ASSERT_TRUE(kv->setStringForKey("key" + std::to_string(k), std::string(300, 'v')));
    reopen();
    FILE* f = std::fopen(dir.file(KeyValueStore::kFileName).c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    const std::string junk(4096, '\x5A');
    ASSERT_EQ(std::fseek(f, 4096 * 3, SEEK_SET), 0);
    ASSERT_EQ(std::fwrite(junk.data(), 1, junk.size(), f), junk.size());
    std::fclose(f);
    const int result = testsupport::runInChild([&] {
        engine::Clock::setMillis(1000000);
        testsupport::FileFault fault(testsupport::FileFault::FileCannotGrow, dir.path());
        if (!fault.apply()) return 10;
        if (kv->hasKey("key0") || kv->setStringForKey("new", "n")) return 11;
        if (countAside(dir.path()) != 0) return 12;
        fault.lift();
        engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);
        return kv->getStringForKey("new") == "n" && countAside(dir.path()) == 1 ? 0 : 13;
    });
    EXPECT_EQ(result, 0);
    reopen();
    EXPECT_EQ(kv->getStringForKey("new"), "n");
}

// A read that finds a retry due while another connection holds the write
// lock does not wait for it: it answers from memory and the values held go
// in on a later retry.
TEST_F(KeyValueStoreTest, ReadDoesNotWaitForAnotherWriterToRetry) {
    ASSERT_TRUE(kv->setStringForKey("kept", "old"));
    reopen();
    const std::string blocker = dir.path() + "/file-not-folder";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("x", blocker));
    FileUtils::getInstance()->setWritablePath(blocker);
    engine::Clock::setMillis(5000000);
    EXPECT_FALSE(kv->setStringForKey("held", "h"));
    FileUtils::getInstance()->setWritablePath(dir.path());
    engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(KeyValueStore::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::mutex m;
    std::condition_variable cv;
    bool readDone = false;
    bool gaveUp = false;
    // Far below the store's own lock wait, far above a read that does not wait.
    std::thread holder([&] {
        std::unique_lock<std::mutex> lock(m);
        gaveUp = !cv.wait_for(lock, std::chrono::seconds(10), [&] { return readDone; });
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const std::string held = kv->getStringForKey("held");
    const std::string kept = kv->getStringForKey("kept");
    {
        std::lock_guard<std::mutex> lock(m);
        readDone = true;
    }
    cv.notify_one();
    holder.join();
    sqlite3_close(other);
    EXPECT_FALSE(gaveUp);
    EXPECT_EQ(held, "h");
    EXPECT_EQ(kept, "old");
    engine::Clock::advanceMillis(KeyValueStore::kRetryMillis);
    EXPECT_TRUE(kv->setStringForKey("next", "n"));
    reopen();
    EXPECT_EQ(kv->getStringForKey("held"), "h");
}

TEST_F(KeyValueStoreTest, ThreadsSettingDistinctKeys) {
    constexpr int kThreads = 6;
    constexpr int kKeys = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, this] {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(k);
                kv->setIntegerForKey(key, t * 1000 + k);
                kv->getIntegerForKey(key);  // reads interleave with other threads' writes
            }
        });
    }
    for (auto& th : threads) th.join();
    reopen();
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(kv->getIntegerForKey("t" + std::to_string(t) + "_" + std::to_string(k), -1),
                      t * 1000 + k);
}

}  // namespace
