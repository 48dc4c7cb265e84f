#pragma once
// The dispatchers of service replies. The receive handling parses each
// service reply once and hands the same document, on the main thread, first
// to handle (the text "evt" replies) and then to handleId (the numeric
// "idevt" replies); a reply that names neither changes nothing.
//
// Each reply kind has one named handler, listed in one table per family and
// gathered into one lookup when first used. A handler reads the reply
// through ReplyReader: a member of the wrong JSON type (or a number too wide
// for its field) drops the reply with one log line before any record
// changes; missing members read as 0, false or the empty text. Screens and
// popups are touched only while they are open. Main thread only; the
// dispatchers keep no state between calls.

#include <rapidjson/document.h>

#include <string>

class HandleServicePacket {
public:
    // One "evt" reply: the football parser sees it first, then the handler of
    // its evt runs, if any.
    static void handle(const rapidjson::Value& document);
    // One "idevt" reply (a reply without "idevt" reads as 0).
    static void handleId(const rapidjson::Value& document);
    // The parsed login answer document ({"evt":"0","auth":...,"data":"<profile>"})
    // of an accepted login: fills the user record and the login values of the
    // configuration, sends the post-login requests and stores a guest's
    // credentials. Any "evt" other than "0", or a profile that is not a JSON
    // object or holds a number too wide for its field, changes nothing.
    static void handleDataLogin(const rapidjson::Value& document);

    // Replies shared with other paths.
    // The mail lists of evts "20", "21" (admin mails) and "22" (gold mails).
    static void handlerMailData(const rapidjson::Value& document);
    // A short server message: "Cmd" (a toast at a table, else a dialog) or
    // "data" (a dialog).
    static void handlerMessageCmd(const rapidjson::Value& document);
    // Chat lines: a history list (isList) or one pushed line; of the VIP
    // chat, the game chat (isGame) or the world chat.
    static void handlerDataChatWorld(const rapidjson::Value& document, bool isList, bool isVip, bool isGame);

    // True when handle has a handler for evt, or ignores it by name.
    static bool isKnownEvt(const std::string& evt);
    static bool isKnownIdevt(int idevt);

    // Signature of one reply handler.
    using Handler = void (*)(const rapidjson::Value& document);
    struct Entry {
        const char* name;
        Handler handler;
    };
};
