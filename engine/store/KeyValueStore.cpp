#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

namespace engine {

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
const char* kSelect = "SELECT type, value FROM kv WHERE key = ?1";
const char* kUpsert =
    "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
const char* kDelete = "DELETE FROM kv WHERE key = ?1";

constexpr int kBusyWaitMs = 30000;

bool isCorruption(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A failure that may pass (a lock, a full disk, a file limit, an I/O error,
// a read-only file, no memory): what failed is held and tried again. Others
// (a constraint, a value too big) refuse that value for good.
bool isPassing(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_PERM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL: return true;
        default: return false;
    }
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A write-ahead log with content holds commits that a connection which
// ignores the log (an immutable one) would not see.
bool hasLog(const std::string& path) {
    struct stat st;
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 0;
}

// The file as a URI that SQLite opens as immutable: no lock, no shared
// memory file, nothing created beside it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

using numbertext::parseInteger;
using numbertext::parseReal;
using numbertext::trimmed;

template <class T>
std::string shortest(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

}  // namespace

struct KeyValueStore::Stored {
    int type = 0;     // the type column
    int storage = 0;  // SQLite's storage class of the value
    int64_t i = 0;
    double d = 0.0;
    std::string s;
};

namespace {

// Whole number in [lo, hi] from any storage class, as the header describes.
bool storedToInteger(int storage, int64_t i, double d, const std::string& s, int64_t lo, int64_t hi,
                     int64_t& out) {
    auto fromReal = [&](double v) {
        // Both bounds as doubles are exact powers of two (or ints that fit).
        if (!std::isfinite(v)) return false;
        double t = std::trunc(v);
        if (t < static_cast<double>(lo) || t >= static_cast<double>(hi) + 1.0) return false;
        if (hi == INT64_MAX && t >= 9223372036854775808.0) return false;
        out = static_cast<int64_t>(t);
        return true;
    };
    switch (storage) {
        case SQLITE_INTEGER:
            if (i < lo || i > hi) return false;
            out = i;
            return true;
        case SQLITE_FLOAT: return fromReal(d);
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            int64_t v = 0;
            if (parseInteger(s, v)) {
                if (v < lo || v > hi) return false;
                out = v;
                return true;
            }
            double r = 0;
            return parseReal(s, r) && fromReal(r);
        }
        default: return false;
    }
}

bool storedToReal(int storage, int64_t i, double d, const std::string& s, double& out) {
    switch (storage) {
        case SQLITE_INTEGER: out = static_cast<double>(i); return true;
        case SQLITE_FLOAT: out = d; return true;
        case SQLITE_TEXT:
        case SQLITE_BLOB: return parseReal(s, out);
        default: return false;
    }
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    static KeyValueStore* instance = new KeyValueStore();
    return instance;
}

void KeyValueStore::resetForTests() {
    KeyValueStore* store = getInstance();
    std::lock_guard<std::mutex> lock(store->_mutex);
    store->closeLocked();
    store->_held.clear();
    store->_tried = false;
}

std::string KeyValueStore::getFilePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    syncLocked();
    return _db ? _path : std::string();
}

void KeyValueStore::closeLocked() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    ++_closings;
    _path.clear();
    _readOnly = false;
}

bool KeyValueStore::openLocked(const std::string& path, OpenMode mode) {
    sqlite3* db = nullptr;
    int rc = 0;
    if (mode == ReadWrite)
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    else if (mode == ReadOnly)
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    else
        rc = sqlite3_open_v2(immutableUri(path).c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failWith = [&](int code) {
        _lastError = code;
        _lastMessage = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        if (db) sqlite3_close(db);
        return false;
    };
    if (rc != SQLITE_OK) return failWith(rc);
    // Another process of the app (a second copy starting together with this
    // one) may hold the lock for several commits, each synced to disk: on a
    // loaded machine that takes seconds. The wait only bounds a hung holder.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    sqlite3_extended_result_codes(db, 1);
    // WAL with a full sync: each commit is on disk before the set returns.
    if (mode == ReadWrite && (rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failWith(rc);
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failWith(rc);
    // Overwritten and deleted values are zeroed on disk, so a value that
    // was once stored in clear leaves no bytes behind.
    if ((rc = sqlite3_exec(db, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failWith(rc);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
    rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
              std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (!ok) {
        if (rc == SQLITE_ROW) rc = SQLITE_CORRUPT;
        return failWith(rc);
    }
    if ((rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return failWith(rc);
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* del = nullptr;
    if ((rc = sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, kDelete, -1, &del, nullptr)) != SQLITE_OK) {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(del);
        return failWith(rc);  // a "kv" table of another shape
    }
    if (_db) closeLocked();  // a fresh connection replaces one that took no writes
    _db = db;
    _select = select;
    _upsert = upsert;
    _delete = del;
    _path = path;
    _readOnly = mode != ReadWrite;
    return true;
}

// True when the file is open for writing and holds every value: opens it on first use
// and, while values are held in memory, tries it again when a retry is due.
bool KeyValueStore::syncLocked(bool waitForLock) {
    if (_db && !_readOnly && _held.empty()) return true;
    if (_tried) {
        const int64_t now = Clock::nowMillis();
        // A clock set back counts as due, or the store could wait for ever.
        if (now >= _lastTry && now - _lastTry < kRetryMillis) return false;
    }
    _tried = true;
    if (retryLocked(waitForLock)) return true;
    _lastTry = Clock::nowMillis();
    return false;
}

bool KeyValueStore::retryLocked(bool waitForLock) {
    // A read does not wait for another process's lock to write what is held:
    // it may run on the main thread, and the next retry comes soon enough.
    auto flush = [&] {
        if (!waitForLock) sqlite3_busy_timeout(_db, 0);
        const bool ok = flushLocked();
        if (_db) sqlite3_busy_timeout(_db, kBusyWaitMs);
        return ok;
    };
    if (_db && !_readOnly) {
        if (flush()) return true;
        const int primary = _lastError & 0xFF;
        // A held lock is waited for in every step already; a fresh connection
        // would only wait again.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return false;
    }
    // The connection may have opened read-only, or on a file since replaced.
    return openFileLocked() && flush();
}

bool KeyValueStore::openFileLocked() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    if (openLocked(path, ReadWrite)) {
        if (!_held.empty())
            logOnce("KeyValueStore: reopened " + path, "KeyValueStore: " + path + " opens again");
        return true;
    }
    if (isCorruption(_lastError)) {
        recoverLocked(("is corrupt (" + _lastMessage + ")").c_str());
        return _db != nullptr;
    }
    // A passing failure: the file and what it holds stay as they are.
    logOnce("KeyValueStore: kept " + path, "KeyValueStore: " + path + " cannot be opened (" + _lastMessage +
                                               "); the file is kept and settings are held in memory until it opens");
    if (_db) return false;  // still readable through the connection already open
    // Reads still find what the file holds, so a value computed from one
    // (a count, a slot) does not replace the file's with a default later.
    const int error = _lastError;
    const std::string message = _lastMessage;
    // A file that looks corrupt from here is judged by the next open for
    // writing, not moved aside now.
    if (openLocked(path, ReadOnly) || (!hasLog(path) && openLocked(path, Immutable)))
        logOnce("KeyValueStore: read-only " + path,
                "KeyValueStore: " + path + " is read through a read-only connection");
    _lastError = error;
    _lastMessage = message;
    return false;
}

// Writes every held set and delete to the open file in one commit.
bool KeyValueStore::flushLocked() {
    if (_held.empty()) return true;
    const uint64_t before = _closings;
    if (!execLocked("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    size_t refused = 0;
    for (const auto& [key, held] : _held) {
        ok = held.deleted ? deleteLocked(key)
                          : writeLocked(key, held.type, held.i, held.d, held.text ? &held.s : nullptr);
        if (_closings != before) return false;  // a corrupt file was replaced: nothing of it stays open
        if (!ok && !isPassing(_lastError)) {
            // The file refuses this one for good; the others still go in.
            ++refused;
            ok = true;
        }
        if (!ok) break;
    }
    if (ok && execLocked("COMMIT")) {
        log("KeyValueStore: %zu values held in memory are written to the file (%zu refused)", _held.size() - refused,
            refused);
        _held.clear();
        return true;
    }
    if (_closings == before) rollbackLocked();
    return false;
}

// Ends a transaction still open after a failed step or commit (SQLite may
// have ended it already); keeps the error of the failure.
void KeyValueStore::rollbackLocked() {
    if (_db && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void KeyValueStore::holdLocked(const std::string& key, const Held& held) {
    if (_held.empty()) _lastTry = Clock::nowMillis();
    _tried = true;
    _held[key] = held;
}

// Moves the file (and its journal) aside and starts a fresh one; when even
// that fails, values are held in memory and the file is tried again later.
void KeyValueStore::recoverLocked(const char* why) {
    if (_readOnly) {
        // An immutable view goes stale when another process writes the file,
        // and stale pages look corrupt: only an open for writing judges it.
        logOnce("KeyValueStore: read-only view " + _path,
                "KeyValueStore: " + _path + " " + why + " as read; kept until it opens for writing");
        closeLocked();
        _tried = true;
        _lastTry = Clock::nowMillis();
        return;
    }
    std::string path = _path;
    if (path.empty()) path = FileUtils::getInstance()->getWritablePath() + kFileName;
    closeLocked();
    std::string stamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 1; fileExists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    const bool existed = fileExists(path);
    const bool moved = !existed || std::rename(path.c_str(), aside.c_str()) == 0;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        if (fileExists(side) && std::rename(side.c_str(), (aside + suffix).c_str()) != 0)
            std::remove(side.c_str());
    }
    std::string what = !existed ? std::string()
                       : moved  ? "; moved aside to " + aside
                                : "; could not move it aside";
    logOnce("KeyValueStore: recovered " + path,
            "KeyValueStore: " + path + " " + why + what + ", starting a fresh store");
    if (moved && openLocked(path, ReadWrite)) return;
    _tried = true;
    _lastTry = Clock::nowMillis();
    logOnce("KeyValueStore: in memory " + path, "KeyValueStore: cannot create " + path + " (" + _lastMessage +
                                                    "); settings are held in memory until it opens");
}

bool KeyValueStore::readLocked(const std::string& key, Stored& out) {
    sqlite3_stmt* st = _select;
    // The texts bound stay alive until the bindings are cleared below: SQLite
    // need not copy them.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        out.type = sqlite3_column_int(st, 0);
        out.storage = sqlite3_column_type(st, 1);
        switch (out.storage) {
            case SQLITE_INTEGER: out.i = sqlite3_column_int64(st, 1); break;
            case SQLITE_FLOAT: out.d = sqlite3_column_double(st, 1); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* p = out.storage == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_column_text(st, 1))
                                    : sqlite3_column_blob(st, 1);
                int n = sqlite3_column_bytes(st, 1);
                if (p && n > 0) out.s.assign(static_cast<const char*>(p), static_cast<size_t>(n));
                break;
            }
            default: break;
        }
    } else if (rc != SQLITE_DONE) {
        _lastError = rc;
        log("KeyValueStore: read of a key failed: %s", sqlite3_errmsg(_db));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (isCorruption(rc)) {
        recoverLocked("is corrupt");
        return false;
    }
    return found;
}

// What a read finds: a value held in memory, else the file's.
bool KeyValueStore::lookupLocked(const std::string& key, Stored& out) {
    const auto it = _held.find(key);
    if (it != _held.end()) {
        const Held& held = it->second;
        if (held.deleted) return false;
        out.type = held.type;
        if (held.text) {
            out.storage = SQLITE_TEXT;
            out.s = held.s;
        } else if (held.type == FLOAT || held.type == DOUBLE) {
            out.storage = std::isnan(held.d) ? SQLITE_NULL : SQLITE_FLOAT;  // as SQLite keeps it
            out.d = held.d;
        } else {
            out.storage = SQLITE_INTEGER;
            out.i = held.i;
        }
        return true;
    }
    return _db && readLocked(key, out);
}

bool KeyValueStore::read(const std::string& key, Stored& out) {
    std::lock_guard<std::mutex> lock(_mutex);
    syncLocked(false);
    return lookupLocked(key, out);
}

bool KeyValueStore::writeLocked(const std::string& key, int type, int64_t i, double d, const std::string* s) {
    sqlite3_stmt* st = _upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, type);
    if (s)
        sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    else if (type == FLOAT || type == DOUBLE)
        sqlite3_bind_double(st, 3, d);  // SQLite keeps NaN as NULL: it reads back as the default
    else
        sqlite3_bind_int64(st, 3, i);
    int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        _lastError = rc;
        log("KeyValueStore: write of a key failed: %s", sqlite3_errmsg(_db));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (isCorruption(rc)) {
        recoverLocked("is corrupt");
        return false;
    }
    return rc == SQLITE_DONE;
}

bool KeyValueStore::write(const std::string& key, int type, int64_t i, double d, const std::string* s) {
    if (s && s->size() > 0x7FFFFFFFu) {
        log("KeyValueStore: value too large for key of %zu bytes", key.size());
        return false;
    }
    Held held;
    held.type = type;
    held.i = i;
    held.d = d;
    held.text = s != nullptr;
    if (s) held.s = *s;
    std::lock_guard<std::mutex> lock(_mutex);
    for (int attempt = 0; attempt < 2 && syncLocked(); ++attempt) {
        const uint64_t before = _closings;
        if (writeLocked(key, type, i, d, s)) return true;
        if (_closings != before) continue;       // recovered from a corrupt file
        if (!isPassing(_lastError)) return false;  // refused for good: nothing to hold
        break;
    }
    holdLocked(key, held);
    logOnce("KeyValueStore: held", "KeyValueStore: sets are held in memory until the file takes them");
    return false;
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    switch (v.storage) {
        case SQLITE_INTEGER: return v.i != 0;
        case SQLITE_FLOAT: return v.d != 0.0;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            std::string t = trimmed(v.s);
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (t == "true") return true;
            if (t == "false") return false;
            double d = 0;
            return parseReal(t, d) ? d != 0.0 : defaultValue;
        }
        default: return defaultValue;
    }
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    int64_t out = 0;
    if (!storedToInteger(v.storage, v.i, v.d, v.s, INT32_MIN, INT32_MAX, out)) return defaultValue;
    return static_cast<int>(out);
}

bool KeyValueStore::execLocked(const char* sql) {
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    _lastError = rc;
    log("KeyValueStore: %s failed: %s", sql, sqlite3_errmsg(_db));
    if (isCorruption(rc)) recoverLocked("is corrupt");
    return false;
}

bool KeyValueStore::Batch::live() const { return !_failed && (_held || _store._closings == _closing); }

int KeyValueStore::Batch::getIntegerForKey(const std::string& key, int defaultValue) {
    if (!live()) return defaultValue;
    const auto own = _sets.find(key);
    if (own != _sets.end()) return own->second;
    Stored v;
    if (!_store.lookupLocked(key, v)) return defaultValue;
    int64_t out = 0;
    if (!storedToInteger(v.storage, v.i, v.d, v.s, INT32_MIN, INT32_MAX, out)) return defaultValue;
    return static_cast<int>(out);
}

bool KeyValueStore::Batch::setIntegerForKey(const std::string& key, int value) {
    if (!live()) return false;
    _sets[key] = value;
    if (_held) return true;
    if (!_store.writeLocked(key, INT, value, 0.0, nullptr)) _failed = true;
    return !_failed;
}

bool KeyValueStore::transact(const std::function<void(Batch&)>& steps) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto holdSets = [this](const Batch& batch) {
        for (const auto& [key, value] : batch._sets) {
            Held held;
            held.type = INT;
            held.i = value;
            holdLocked(key, held);
        }
        return false;
    };
    auto runHeld = [&] {
        Batch batch(*this, _closings, true);
        steps(batch);
        return holdSets(batch);
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!syncLocked()) return runHeld();
        const uint64_t before = _closings;
        if (!execLocked("BEGIN IMMEDIATE")) {
            if (_closings != before) continue;  // recovered: once more on the fresh file
            return isPassing(_lastError) && runHeld();
        }
        Batch batch(*this, before, false);
        steps(batch);
        if (_closings != before) continue;  // a corrupt file was replaced mid-way
        if (batch._failed) {
            const bool passing = isPassing(_lastError);
            rollbackLocked();
            // The file took no writes for now: the run is made again on what is held.
            return passing && runHeld();
        }
        if (execLocked("COMMIT")) return true;
        if (_closings != before) continue;
        const bool passing = isPassing(_lastError);
        rollbackLocked();
        return passing && holdSets(batch);
    }
    return false;
}

int64_t KeyValueStore::getInt64ForKey(const std::string& key, int64_t defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    int64_t out = 0;
    if (!storedToInteger(v.storage, v.i, v.d, v.s, INT64_MIN, INT64_MAX, out)) return defaultValue;
    return out;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    double out = 0;
    if (!storedToReal(v.storage, v.i, v.d, v.s, out)) return defaultValue;
    if (std::isfinite(out) && std::fabs(out) > FLT_MAX) return defaultValue;
    return static_cast<float>(out);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    double out = 0;
    return storedToReal(v.storage, v.i, v.d, v.s, out) ? out : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Stored v;
    if (!read(key, v)) return defaultValue;
    switch (v.storage) {
        case SQLITE_TEXT:
        case SQLITE_BLOB: return v.s;
        case SQLITE_INTEGER:
            if (v.type == BOOL) return v.i != 0 ? "true" : "false";
            return std::to_string(v.i);
        case SQLITE_FLOAT:
            if (v.type == FLOAT && std::fabs(v.d) <= FLT_MAX) return shortest(static_cast<float>(v.d));
            return shortest(v.d);
        default: return defaultValue;
    }
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    return write(key, BOOL, value ? 1 : 0, 0.0, nullptr);
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    return write(key, INT, value, 0.0, nullptr);
}

bool KeyValueStore::setInt64ForKey(const std::string& key, int64_t value) {
    return write(key, INT64, value, 0.0, nullptr);
}

bool KeyValueStore::setFloatForKey(const std::string& key, float value) {
    return write(key, FLOAT, 0, static_cast<double>(value), nullptr);
}

bool KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    return write(key, DOUBLE, 0, value, nullptr);
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    return write(key, STRING, 0, 0.0, &value);
}

bool KeyValueStore::deleteLocked(const std::string& key) {
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_delete);
    if (rc != SQLITE_DONE) {
        _lastError = rc;
        log("KeyValueStore: delete of a key failed: %s", sqlite3_errmsg(_db));
    }
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
    if (isCorruption(rc)) {
        recoverLocked("is corrupt");
        return false;
    }
    return rc == SQLITE_DONE;
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (int attempt = 0; attempt < 2 && syncLocked(); ++attempt) {
        const uint64_t before = _closings;
        if (deleteLocked(key)) return true;
        if (_closings != before) continue;
        if (!isPassing(_lastError)) return false;
        break;
    }
    Held gone;
    gone.deleted = true;
    holdLocked(key, gone);
    return false;
}

bool KeyValueStore::hasKey(const std::string& key) {
    Stored v;
    return read(key, v);
}

}  // namespace engine
