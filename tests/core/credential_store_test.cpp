// The credential store: round trips, forgetting, clear-text migration, the
// registration mark, tampering, and nothing readable at rest or in the log.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "CoreTestEnv.h"
#include "core/CredentialStore.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Runs the credential store against a real settings database and device key file in a temporary
// writable directory. Values go in and out through setCredential and getCredential, while the
// tests look behind them at the raw stored text, the database bytes, the key file and the log.
// Sealed text starts with "vc1:", and a value that cannot be opened reads as empty. The key is
// held in memory after its first use, so a test that changes the key file must call resetForTests
// before the next access.
const char* const kKeys[] = {"userAcc", "userPass", "USER_PLAY_NOW_RODUDOR", "PASS_PLAY_NOW_RODUDOR",
                             "REG_LOGIN_PLAY_NOW_RODUDOR"};

class CredentialStoreTest : public ::testing::Test {
protected:
    engine::KeyValueStore* kv() { return engine::KeyValueStore::getInstance(); }
    // Reads past the credential store, so it shows the stored text itself, sealed or clear.
    std::string raw(const char* key) { return kv()->getStringForKey(key, ""); }
    std::string settingsBytes() {
        std::string all;
        // SQLite can hold page contents in these side files as well, so leftovers are searched for
        // there too. A file that does not exist adds nothing, and the stream is new for each one,
        // so a failed read does not affect the next.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::ifstream in(env.writable().file(std::string(engine::KeyValueStore::kFileName) + suffix),
                             std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            all += bytes.str();
        }
        return all;
    }
    CoreTestEnv env;
};

TEST_F(CredentialStoreTest, RoundTripAndForget) {
    // Covers a space, bytes outside ASCII, a long value and a single character.
    const std::string values[] = {"neo", "p@ss w0rd \xE1\x80\x80", "guest_123", std::string(300, 'x'), "2"};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(kKeys[i]);
        EXPECT_EQ(CredentialStore::getCredential(kKeys[i]), "");  // never written
        CredentialStore::setCredential(kKeys[i], values[i]);
        EXPECT_EQ(CredentialStore::getCredential(kKeys[i]), values[i]);
        EXPECT_EQ(raw(kKeys[i]).rfind("vc1:", 0), 0u);
        // Very short values are left out: "neo" or "2" could turn up in the sealed text by chance.
        if (values[i].size() > 3) {
            EXPECT_EQ(raw(kKeys[i]).find(values[i]), std::string::npos);
        }
        // Saving an empty value means forgetting: the key itself goes, and no sealed empty text is
        // left in its place.
        CredentialStore::setCredential(kKeys[i], "");
        EXPECT_EQ(CredentialStore::getCredential(kKeys[i]), "");
        EXPECT_FALSE(kv()->hasKey(kKeys[i]));
    }
    // Sealing twice gives different texts (a fresh nonce each time).
    CredentialStore::setCredential("userPass", "same");
    // The same password must not give the same stored text twice, or equal values could be
    // recognised at rest.
    const std::string first = raw("userPass");
    CredentialStore::setCredential("userPass", "same");
    EXPECT_NE(raw("userPass"), first);
}

// Keys outside the list are refused in both directions. A write stores nothing, and a read gives
// an empty string even though the settings hold a value, which is also left as it was and not
// sealed. A null key reads as empty.
TEST_F(CredentialStoreTest, OnlyTheFiveKeysAreServed) {
    CredentialStore::setCredential("language_en", "1");
    EXPECT_FALSE(kv()->hasKey("language_en"));
    kv()->setStringForKey("other", "clear");
    EXPECT_EQ(CredentialStore::getCredential("other"), "");
    EXPECT_EQ(CredentialStore::getCredential(nullptr), "");
    EXPECT_EQ(raw("other"), "clear");
}

TEST_F(CredentialStoreTest, ClearTextIsReadOnceThenSealed) {
    kv()->setStringForKey("userPass", "old-clear-password");
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "old-clear-password");
    // The read itself replaced the clear text, so the second read below takes the sealed path and
    // must give the same answer.
    EXPECT_EQ(raw("userPass").rfind("vc1:", 0), 0u);
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "old-clear-password");

    // The mark written as the integer 2 by an earlier version.
    kv()->setIntegerForKey("REG_LOGIN_PLAY_NOW_RODUDOR", 2);
    // The stored integer is read in its text form, "2", and then sealed like any other clear
    // value.
    EXPECT_EQ(CredentialStore::getCredential("REG_LOGIN_PLAY_NOW_RODUDOR"), "2");
    EXPECT_EQ(raw("REG_LOGIN_PLAY_NOW_RODUDOR").rfind("vc1:", 0), 0u);
    EXPECT_EQ(CredentialStore::getCredential("REG_LOGIN_PLAY_NOW_RODUDOR"), "2");
}

TEST_F(CredentialStoreTest, ValuesThatCannotBeOpenedReadAsEmpty) {
    CredentialStore::setCredential("userPass", "secret-1");
    CredentialStore::setCredential("userAcc", "account-1");
    const std::string sealed = raw("userPass");

    struct Case {
        const char* name;
        std::string stored;
    };
    std::string flipped = sealed;
    // Always changes the character: an 'A' becomes 'B' and anything else becomes 'A'. Both are
    // valid base64, so the damage has to be caught when the value is opened, not by the decoder.
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"one character changed", flipped},
        {"cut short", sealed.substr(0, 20)},
        {"prefix only", "vc1:"},
        {"not base64", "vc1:***"},
        {"sealed under another key", raw("userAcc")},
    };
    // The last case puts the sealed account name under the password's key. It is intact and was
    // made with the same device key, so it reads as empty only because a sealed text belongs to
    // the key it was stored under.
    for (const Case& c : cases) {
        kv()->setStringForKey("userPass", c.stored);
        EXPECT_EQ(CredentialStore::getCredential("userPass"), "") << c.name;
    }

    // Another device's key (the settings restored elsewhere).
    CredentialStore::setCredential("userPass", "secret-2");
    // Drops the key held in memory first; with it still there, the old value would open although
    // the file is gone.
    CredentialStore::resetForTests();
    engine::FileUtils::getInstance()->removeFile(env.writable().file(CredentialStore::kDeviceKeyFile));
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "");
    // With the key file missing a new key is made, so saving works again although the older value
    // is lost.
    CredentialStore::setCredential("userPass", "secret-3");
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "secret-3");
}

TEST_F(CredentialStoreTest, MigratedClearTextLeavesNoBytesAtRest) {
    kv()->setStringForKey("userPass", "distinctive-legacy-password");
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "distinctive-legacy-password");
    // Closes the database so that the search sees its final state on disk. Replacing a row is not
    // enough for this test, since SQLite can leave old contents in freed space.
    engine::KeyValueStore::resetForTests();
    EXPECT_EQ(settingsBytes().find("distinctive-legacy"), std::string::npos);
}

TEST_F(CredentialStoreTest, TheDeviceKeySurvivesARestart) {
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "guest-pass");
    env.restartProcess();
    EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "guest-pass");

    struct stat st {};
    ASSERT_EQ(::stat(env.writable().file(CredentialStore::kDeviceKeyFile).c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

// A device key file that exists but cannot be read is never replaced: the
// calls fail cleanly, and once the file reads again every stored value opens.
TEST_F(CredentialStoreTest, AKeyFileThatCannotBeReadIsLeftAlone) {
    const std::string keyPath = env.writable().file(CredentialStore::kDeviceKeyFile);
    // This first write also creates the key file, whose bytes are kept below for comparing and for
    // mending it.
    CredentialStore::setCredential("userPass", "kept-secret");
    std::string keyBytes;
    {
        std::ifstream in(keyPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        keyBytes = bytes.str();
    }
    ASSERT_EQ(keyBytes.size(), 32u);

    auto readAll = [&]() {
        std::ifstream in(keyPath, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    auto writeFile = [&](const std::string& bytes) {
        std::ofstream out(keyPath, std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    struct Case {
        const char* name;
        // Each case damages the key file in its own way, and its second function tells whether the
        // store left that damage exactly as it was.
        std::function<void()> spoil;
        std::function<bool()> untouched;
    };
    const std::vector<Case> cases = {
        {"short file", [&] { writeFile(keyBytes.substr(0, 16)); },
         [&] { return readAll() == keyBytes.substr(0, 16); }},
        {"overlong file", [&] { writeFile(keyBytes + "x"); }, [&] { return readAll() == keyBytes + "x"; }},
        {"empty file", [&] { writeFile(""); }, [&] { return readAll().empty(); }},
        {"a directory in its place",
         [&] {
             // The file has to go first, because a directory cannot be made under a name already
             // in use.
             std::remove(keyPath.c_str());
             ::mkdir(keyPath.c_str(), 0700);
         },
         [&] {
             struct stat st {};
             return ::stat(keyPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
         }},
        {"no read access",  // not enforced for root, where it reads as usual
         [&] { ::chmod(keyPath.c_str(), 0); },
         [&] { return readAll() == keyBytes || ::geteuid() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CredentialStore::resetForTests();  // the next call goes to the file
        c.spoil();
        const bool rootReads = ::geteuid() == 0 && std::string(c.name) == "no read access";
        // Planted anew for every case, since the end of the previous one sealed it.
        kv()->setStringForKey("userAcc", "legacy-clear-name");
        if (!rootReads) {
            const std::string stored = raw("userPass");
            EXPECT_EQ(CredentialStore::getCredential("userPass"), "");
            // This key has no earlier value, so the failed write must leave it absent; userPass
            // below has one, which must stay.
            CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", "guest");
            EXPECT_FALSE(kv()->hasKey("USER_PLAY_NOW_RODUDOR"));  // nothing stored, never in clear
            // Saving the login again keeps the value stored before.
            EXPECT_FALSE(CredentialStore::setCredential("userPass", "kept-secret"));
            EXPECT_EQ(raw("userPass"), stored);
            // A clear value from an earlier version still reads, and stays until it can be sealed.
            EXPECT_EQ(CredentialStore::getCredential("userAcc"), "legacy-clear-name");
            EXPECT_EQ(raw("userAcc"), "legacy-clear-name");
        }
        EXPECT_TRUE(c.untouched());
        // No half-made replacement key may be left next to the file.
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(keyPath + ".new"));

        // The file mended: everything opens again.
        ::chmod(keyPath.c_str(), 0600);
        struct stat st {};
        // A directory in the file's place must be removed before the key can be written back; it
        // is empty, so rmdir is enough.
        if (::stat(keyPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ::rmdir(keyPath.c_str());
        writeFile(keyBytes);
        // Makes the next call read the mended file.
        CredentialStore::resetForTests();
        EXPECT_EQ(CredentialStore::getCredential("userPass"), "kept-secret");
        EXPECT_EQ(CredentialStore::getCredential("userAcc"), "legacy-clear-name");
        // The read just above could seal the clear name at last, now that the key is available.
        EXPECT_EQ(raw("userAcc").rfind("vc1:", 0), 0u);
        EXPECT_EQ(readAll(), keyBytes);
    }
}

// Out of file descriptors as the login is saved again: the call fails and
// the saved login stays; forgetting still forgets.
TEST_F(CredentialStoreTest, AWriteWithoutTheKeyKeepsTheStoredValue) {
    ASSERT_TRUE(CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "saved-pass"));
    const std::string stored = raw("PASS_PLAY_NOW_RODUDOR");
    // Forgets the key in memory, so that the next save has to open the key file and runs into the
    // limit.
    CredentialStore::resetForTests();
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    struct rlimit none = limit;
    // Only the soft limit is lowered, so the process may raise it again. Descriptors already open
    // keep working; only new ones are refused.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The result is kept and checked after the limit is restored, so that nothing else in the test
    // runs without descriptors.
    const bool saved = CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "saved-pass");
    ::setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_FALSE(saved);
    EXPECT_EQ(raw("PASS_PLAY_NOW_RODUDOR"), stored);
    EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "saved-pass");
    EXPECT_TRUE(CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", ""));
    EXPECT_FALSE(kv()->hasKey("PASS_PLAY_NOW_RODUDOR"));
}

// Processes that start together on a device with no key all end up with
// the one key the first of them made: every value they stored opens.
TEST_F(CredentialStoreTest, ProcessesStartingTogetherShareTheFirstKey) {
    const std::string keyPath = env.writable().file(CredentialStore::kDeviceKeyFile);
    // Whether the processes collide depends on timing, so the start is repeated, each time with no
    // values and no key file.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (const char* key : kKeys) kv()->deleteValueForKey(key);
        std::remove(keyPath.c_str());
        CredentialStore::resetForTests();
        // An SQLite connection must not be carried across fork, so the parent closes its own
        // before making children.
        engine::KeyValueStore::resetForTests();  // each child opens its own connection
        // The pipe is a starting gate. Nothing is ever written to it: the children block in read
        // until every write end is closed, and then all see end of file together.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (size_t i = 0; i < 5; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // The child first closes its own copy of the write end; while it held one, its read
            // would never see end of file.
            if (pid == 0) {
                ::close(gate[1]);
                char byte;
                // Repeats only when a signal interrupted the read; end of file returns 0 and
                // leaves the loop.
                while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
                }
                const bool ok = CredentialStore::setCredential(kKeys[i], "value-" + std::to_string(i));
                // Closed by hand because _exit runs no destructors or exit handlers. Those belong
                // to the parent's test run and must not run again in each child.
                engine::KeyValueStore::resetForTests();
                ::_exit(ok ? 0 : 1);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);  // all of them go at once
        // Each child's own result: a write lost to a busy store shows here.
        // No wall-clock bound of the test's own (the test runner has one).
        for (pid_t pid : children) {
            int status = -1;
            // Waits again if a signal interrupts, so that no child is left uncollected.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            // The exit code means something only after a normal exit, so a child ended by a signal
            // fails the first half.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // The parent must take the key from the file the children agreed on. A child that had
        // sealed with a key of its own would show up as an empty value below.
        CredentialStore::resetForTests();
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(CredentialStore::getCredential(kKeys[i]), "value-" + std::to_string(i)) << kKeys[i];
    }
    // No temporary file is left behind.
    for (const std::string& name : engine::FileUtils::getInstance()->listFiles(env.writable().path()))
        EXPECT_EQ(name.find(".new"), std::string::npos) << name;
}

// A write the store refuses is reported, not taken for a stored value.
TEST_F(CredentialStoreTest, AWriteTheStoreRefusesIsReported) {
    ASSERT_TRUE(CredentialStore::setCredential("userAcc", "first"));
    // Closes the store's connection so that the next call opens the database with the triggers
    // already in it.
    engine::KeyValueStore::resetForTests();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(env.writable().file(engine::KeyValueStore::kFileName).c_str(), &db), SQLITE_OK);
    // Triggers are saved in the database, so they also act on the store's own connection. Both
    // inserts and updates are refused, which covers the existing userAcc and the new userPass
    // however the store writes a row.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                           "CREATE TRIGGER refuse_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(CredentialStore::setCredential("userAcc", "second"));
    EXPECT_FALSE(CredentialStore::setCredential("userPass", "secret"));
    // Triggers act on writes only, so the earlier value can still be read and must be unchanged.
    EXPECT_EQ(CredentialStore::getCredential("userAcc"), "first");
    EXPECT_TRUE(engine::LogSink::getInstance().contains("credential store: userPass could not be written"));
}

TEST_F(CredentialStoreTest, NothingReadableAtRestOrInTheLog) {
    const std::string name = "distinctive-account-name";
    const std::string pass = "distinctive-password-value";
    CredentialStore::setCredential("userAcc", name);
    CredentialStore::setCredential("userPass", pass);
    CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", name + "-guest");
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", pass + "-guest");
    EXPECT_EQ(CredentialStore::getCredential("userPass"), pass);
    engine::KeyValueStore::resetForTests();  // close the file so every byte is on disk

    const std::string bytes = settingsBytes();
    // Without this, an unreadable or misnamed file would make every search below succeed on empty
    // text.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(name), std::string::npos);
    EXPECT_EQ(bytes.find(pass), std::string::npos);
    // All the values start with this word, so a leak of only their beginning is caught as well.
    EXPECT_EQ(bytes.find("distinctive"), std::string::npos);
    // Covers everything logged during the saves and the read above, not just errors.
    for (const std::string& line : engine::LogSink::getInstance().lines()) {
        EXPECT_EQ(line.find("distinctive"), std::string::npos) << line;
    }
}

}  // namespace
