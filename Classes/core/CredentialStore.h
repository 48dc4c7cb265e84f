#pragma once
// The one store/load pair for the five credential keys of the key-value store:
// "userAcc", "userPass", "USER_PLAY_NOW_RODUDOR", "PASS_PLAY_NOW_RODUDOR" and
// "REG_LOGIN_PLAY_NOW_RODUDOR". Values are kept protected at rest and never
// logged.
//
// Protection: XChaCha20-Poly1305 (libsodium) under a 32-byte device key, with
// the key name as associated data, so a value copied under another key does
// not open. The protected form is the text "vc1:" followed by the base64 of
// nonce and sealed bytes. The device key stands in for the platform's key
// store: a file in the writable folder, created with mode 0600 only when no
// such file exists. A key file that exists but cannot be read (no access, too
// many open files, wrong size, not a file) is left as it is: the call fails
// (a read gives the empty text, a write changes nothing and keeps the value
// stored before) and a later call tries the file again. A key file made by
// another process at the same moment is taken, never replaced.
//
// A value that cannot be opened (tampered, or sealed under another device's
// key) reads as the empty text. A value found in clear (written before the
// store existed) is returned once and sealed in its place.

#include <mutex>
#include <string>

class CredentialStore {
public:
    static constexpr const char* kDeviceKeyFile = "device.key";

    // Stores value under key, protected; the empty text forgets the value.
    // False (logged) when it cannot be sealed, the stored value then staying
    // as it was; when the settings file does not take the write now, the
    // key-value store then holding it in memory (reads find it) until the
    // file takes it; and for any key other than the five.
    static bool setCredential(const char* key, const std::string& value);
    // The stored value, or "" when nothing is stored or it cannot be opened.
    static std::string getCredential(const char* key);

    static bool isCredentialKey(const char* key);
    // Forgets the cached device key (tests point the writable folder elsewhere).
    static void resetForTests();
};
