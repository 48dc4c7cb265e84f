#pragma once
// The app's settings store: typed values by key in an SQLite file in the
// writable folder ("settings.sqlite").
//
// Table (one row a key):
//   CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)
//   type 1 bool   value INTEGER 0/1
//        2 int    value INTEGER
//        3 int64  value INTEGER
//        4 float  value REAL
//        5 double value REAL
//        6 string value TEXT (bytes as given)
//
// Reading a key stored with another type:
//   as bool:   numbers are true when non-zero; text "true"/"false" (any case)
//              or a number; anything else gives the default.
//   as int / int64: bools are 0/1; reals are truncated toward zero; text
//              that holds a number parses; a value outside the type's range,
//              or text that is not a number, gives the default.
//   as float / double: bools are 0/1; integers convert; numeric text parses;
//              a value outside float's range gives the default.
//   as string: bools give "true"/"false", numbers their shortest decimal
//              text that reads back to the same value.
// A missing key always gives the default.
//
// Every set that returns true is committed (write-ahead log, full sync), so
// it survives a killed process. Keys and values only ever reach SQLite as
// bound parameters. Safe from any thread.
//
// Failures. A file SQLite reports as corrupt (or that fails its quick check)
// is logged once, moved aside (".corrupt-<ms>") and replaced by a fresh one.
// Any other failure (locked by another process, no file descriptor left, a
// disk or file that cannot grow, an I/O error, a read-only file or folder, no
// memory) leaves the file as it is. Sets and deletes that cannot reach the
// file then return false and are held in memory, where reads find them; the
// file is tried again on a later call, at most once per kRetryMillis of the
// engine clock, and once it takes writes everything held is written to it in
// one commit (a read that makes the try does not wait for another
// process's lock to do so). What was held is newer than the file and
// replaces its value there; keys never set meanwhile keep the file's value. A file that cannot
// be opened for writing is read through a read-only connection meanwhile;
// only while it cannot be opened at all (no descriptor left, say) do keys
// never set meanwhile read as their defaults.
// A value the open file refuses for good (a constraint) is not held: its set
// returns false and the file's value stays.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    static constexpr const char* kFileName = "settings.sqlite";
    // Least time between two tries of a file that failed.
    static constexpr int64_t kRetryMillis = 2000;

    static KeyValueStore* getInstance();
    // Closes the file and forgets what was held in memory, as the end of the
    // process would; the next call opens the file again in the writable folder
    // of that moment, so a test can point the folder elsewhere first.
    static void resetForTests();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int getIntForKey(const std::string& key, int defaultValue = 0) {
        return getIntegerForKey(key, defaultValue);
    }
    int64_t getInt64ForKey(const std::string& key, int64_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    // True when the value is in the file; false (logged) when it is only held
    // in memory for now, or not kept at all (a value too large).
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setIntForKey(const std::string& key, int value) { return setIntegerForKey(key, value); }
    bool setInt64ForKey(const std::string& key, int64_t value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    // Reads and sets made inside transact(), all in its one commit.
    class Batch {
    public:
        int getIntegerForKey(const std::string& key, int defaultValue = 0);
        bool setIntegerForKey(const std::string& key, int value);

    private:
        friend class KeyValueStore;
        Batch(KeyValueStore& store, uint64_t closings, bool held)
            : _store(store), _closing(closings), _held(held) {}
        bool live() const;
        KeyValueStore& _store;
        uint64_t _closing;  // the store's closes when the transaction began
        bool _held;         // sets go to memory: the file takes no writes now
        bool _failed = false;
        std::map<std::string, int> _sets;  // kept in memory if the commit fails
    };
    // Runs steps with the store held, its reads and sets in one transaction
    // committed (and synced) once before this returns; true when it committed.
    // When the file takes no writes the steps run on what is held in memory
    // and their sets are held there like any other (false is returned); a
    // commit that fails for such a reason holds its sets the same way. A run
    // that fails otherwise keeps nothing. A corrupt file is recovered and the
    // steps run once more on the fresh store, so they should only use the
    // batch. Steps must not call the store itself (it is held).
    bool transact(const std::function<void(Batch&)>& steps);

    // Removes the key; true when it is absent from the file afterwards (a
    // delete held in memory gives false, and the key reads as absent).
    bool deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);
    // Every set is already durable; kept for callers that flush.
    void flush() {}

    // Full path of the open file ("" while it cannot be opened, not even to read).
    std::string getFilePath();

private:
    enum ValueType { BOOL = 1, INT = 2, INT64 = 3, FLOAT = 4, DOUBLE = 5, STRING = 6 };
    struct Stored;
    // A set or delete not yet in the file.
    struct Held {
        bool deleted = false;
        int type = 0;
        int64_t i = 0;
        double d = 0.0;
        bool text = false;
        std::string s;
    };

    KeyValueStore() = default;
    bool syncLocked(bool waitForLock = true);
    bool retryLocked(bool waitForLock);
    bool openFileLocked();
    enum OpenMode { ReadWrite, ReadOnly, Immutable };
    bool openLocked(const std::string& path, OpenMode mode);
    void closeLocked();
    void recoverLocked(const char* why);
    bool flushLocked();
    void rollbackLocked();
    bool lookupLocked(const std::string& key, Stored& out);
    void holdLocked(const std::string& key, const Held& held);
    bool readLocked(const std::string& key, Stored& out);
    bool writeLocked(const std::string& key, int type, int64_t i, double d, const std::string* s);
    bool deleteLocked(const std::string& key);
    bool write(const std::string& key, int type, int64_t i, double d, const std::string* s);
    bool read(const std::string& key, Stored& out);
    bool execLocked(const char* sql);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    // Counts closes: a recovery replaced the connection when it moved (the
    // new connection may get the old one's address, so that is no sign).
    uint64_t _closings = 0;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _path;
    bool _readOnly = false;             // the connection only reads: the file takes no writes now
    std::map<std::string, Held> _held;  // newest per key, until the file takes it
    bool _tried = false;                // the file was tried once
    int64_t _lastTry = 0;               // engine clock of the last try that failed
    int _lastError = 0;                 // of the last failed open or step
    std::string _lastMessage;
};

}  // namespace engine
