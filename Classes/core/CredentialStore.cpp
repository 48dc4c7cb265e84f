#include "core/CredentialStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/ResourcePaths.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr const char* kPrefix = "vc1:";
constexpr size_t kPrefixLength = 4;
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

struct DeviceKey {
    std::mutex mutex;
    bool loaded = false;
    std::string path;  // the file the cached key came from
    std::array<unsigned char, kKeyBytes> bytes{};
};

DeviceKey& deviceKey() {
    static DeviceKey* key = new DeviceKey();
    return *key;
}

bool readExact(int fd, unsigned char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeExact(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

enum class KeyFile { Loaded, Missing, Unreadable };

// Missing only when the file does not exist; any other failure (no access,
// too many open files, a short or overlong file, not a regular file) is
// Unreadable, and the file must then be left as it is.
KeyFile loadKeyFile(const std::string& path, unsigned char* out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return KeyFile::Missing;
        engine::log("credential store: device key cannot be opened: %s", std::strerror(errno));
        return KeyFile::Unreadable;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == kKeyBytes &&
              readExact(fd, out, kKeyBytes);
    // The key is for this user only.
    if (ok && (st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
    if (!ok) engine::log("credential store: device key unreadable; left as it is");
    return ok ? KeyFile::Loaded : KeyFile::Unreadable;
}

void syncFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a new key to a temporary file and links it to path, which fails if
// another process made the key meanwhile: that key is then loaded instead,
// never replaced.
bool createKeyFile(const std::string& path, unsigned char* out) {
    randombytes_buf(out, kKeyBytes);
    std::string temp = path + ".new.XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeExact(fd, out, kKeyBytes) && ::fsync(fd) == 0;
    ::close(fd);
    bool linked = false;
    bool theirs = false;
    if (ok) {
        linked = ::link(temp.c_str(), path.c_str()) == 0;
        theirs = !linked && errno == EEXIST;
    }
    ::unlink(temp.c_str());
    if (linked) {
        syncFolder(path);
        return true;
    }
    sodium_memzero(out, kKeyBytes);
    return theirs && loadKeyFile(path, out) == KeyFile::Loaded;
}

// The device key, loaded on first use from the current writable folder, and
// created there only when no key file exists. False when no key can be had.
bool withDeviceKey(std::array<unsigned char, kKeyBytes>& out) {
    DeviceKey& key = deviceKey();
    std::lock_guard<std::mutex> lock(key.mutex);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + CredentialStore::kDeviceKeyFile;
    if (!key.loaded || key.path != path) {
        key.loaded = false;
        const KeyFile found = loadKeyFile(path, key.bytes.data());
        if (found == KeyFile::Unreadable) {
            // A new key would make every stored value unreadable for good;
            // this call fails and a later one tries the file again.
            sodium_memzero(key.bytes.data(), kKeyBytes);
            return false;
        }
        if (found == KeyFile::Missing) {
            files->createDirectory(files->getWritablePath());
            if (!createKeyFile(path, key.bytes.data())) {
                sodium_memzero(key.bytes.data(), kKeyBytes);
                engine::logOnce("credential-key", "credential store: cannot create the device key");
                return false;
            }
        }
        key.loaded = true;
        key.path = path;
    }
    out = key.bytes;
    return true;
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) engine::logOnce("credential-sodium", "credential store: libsodium failed to start");
    return ready;
}

std::string seal(const char* name, const std::string& value) {
    std::array<unsigned char, kKeyBytes> k{};
    if (!sodiumReady() || !withDeviceKey(k)) return std::string();
    std::vector<unsigned char> box(kNonceBytes + value.size() + kTagBytes);
    randombytes_buf(box.data(), kNonceBytes);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        box.data() + kNonceBytes, &sealedLength, reinterpret_cast<const unsigned char*>(value.data()), value.size(),
        reinterpret_cast<const unsigned char*>(name), std::strlen(name), nullptr, box.data(), k.data());
    sodium_memzero(k.data(), k.size());
    const size_t boxLength = kNonceBytes + static_cast<size_t>(sealedLength);
    std::string text(sodium_base64_encoded_len(boxLength, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), boxLength, sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return kPrefix + text;
}

// False when the protected text cannot be opened.
bool unseal(const char* name, const std::string& stored, std::string& value) {
    std::array<unsigned char, kKeyBytes> k{};
    if (!sodiumReady() || !withDeviceKey(k)) return false;
    const std::string encoded = stored.substr(kPrefixLength);
    // Too short to hold a nonce and a tag: nothing to open.
    if (encoded.size() < sodium_base64_encoded_len(kNonceBytes + kTagBytes, sodium_base64_VARIANT_ORIGINAL) - 1) {
        sodium_memzero(k.data(), k.size());
        return false;
    }
    std::vector<unsigned char> box(encoded.size());
    size_t boxLength = 0;
    bool ok = sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &boxLength, nullptr,
                                sodium_base64_VARIANT_ORIGINAL) == 0 &&
              boxLength >= kNonceBytes + kTagBytes;
    if (ok) {
        std::vector<unsigned char> plain(boxLength - kNonceBytes - kTagBytes + 1);
        unsigned long long plainLength = 0;
        ok = crypto_aead_xchacha20poly1305_ietf_decrypt(
                 plain.data(), &plainLength, nullptr, box.data() + kNonceBytes, boxLength - kNonceBytes,
                 reinterpret_cast<const unsigned char*>(name), std::strlen(name), box.data(), k.data()) == 0;
        if (ok) value.assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(plainLength));
        sodium_memzero(plain.data(), plain.size());
    }
    sodium_memzero(k.data(), k.size());
    return ok;
}

}  // namespace

bool CredentialStore::isCredentialKey(const char* key) {
    if (key == nullptr) return false;
    for (const std::string* known : {&res::KEY_USER_PLAY_NOW_RODUDOR, &res::KEY_PASS_PLAY_NOW_RODUDOR,
                                     &res::KEY_REG_LOGIN_PLAY_NOW_RODUDOR}) {
        if (*known == key) return true;
    }
    return std::strcmp(key, "userAcc") == 0 || std::strcmp(key, "userPass") == 0;
}

bool CredentialStore::setCredential(const char* key, const std::string& value) {
    if (!isCredentialKey(key)) {
        engine::log("credential store: refused key %s", key != nullptr ? key : "(null)");
        return false;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (value.empty()) {
        if (store->deleteValueForKey(key)) return true;
        engine::log("credential store: %s could not be removed from the file", key);
        return false;
    }
    const std::string sealed = seal(key, value);
    if (sealed.empty()) {
        // Never fall back to clear text, and keep what is stored: a passing
        // key-file error must not lose a saved login.
        engine::log("credential store: %s not stored; the stored value is kept", key);
        return false;
    }
    if (!store->setStringForKey(key, sealed)) {
        engine::log("credential store: %s could not be written", key);
        return false;
    }
    return true;
}

std::string CredentialStore::getCredential(const char* key) {
    if (!isCredentialKey(key)) {
        engine::log("credential store: refused key %s", key != nullptr ? key : "(null)");
        return std::string();
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store->hasKey(key)) return std::string();
    const std::string stored = store->getStringForKey(key, "");
    if (stored.empty()) return std::string();
    if (stored.compare(0, kPrefixLength, kPrefix) != 0) {
        // Written in clear by an earlier version: seal it in place, or keep
        // it as it is while no key can be had.
        const std::string sealed = seal(key, stored);
        if (!sealed.empty()) store->setStringForKey(key, sealed);
        return stored;
    }
    std::string value;
    if (!unseal(key, stored, value)) {
        engine::log("credential store: %s cannot be opened; reading it as empty", key);
        return std::string();
    }
    return value;
}

void CredentialStore::resetForTests() {
    DeviceKey& key = deviceKey();
    std::lock_guard<std::mutex> lock(key.mutex);
    sodium_memzero(key.bytes.data(), key.bytes.size());
    key.loaded = false;
    key.path.clear();
}
