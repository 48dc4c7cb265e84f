#pragma once
// The one place that knows which JSON members carry secrets, and the printer
// every sent and received JSON goes through before it reaches the log or the
// telemetry mirror. Pure: no engine.
//
// Secret members, at any depth: "OP", "NP", "pass", "oldpass", "password",
// "signedData", "signature", "auth", "token", "sIP", "Signid", the
// profile's phone number "Mobile" and the cash-out account "WaveID"; "C" of
// an object whose "evt" is "GiftCode" and "N" (the phone number) of one whose
// "evt" is "mobile" (elsewhere "C" is a card code and "N" a name, and they
// stay readable); the private messages: "Msg" of a "message" request and
// "data" of the "message", "messagedetail" and "messagelist" answers; the
// feedback text "D" of an "15" request. A string member that itself holds a
// JSON text (the "data" of a server message) is looked into the same way.

#include <rapidjson/document.h>

#include <string>
#include <string_view>

class LogRedactor {
public:
    // What a secret member's value reads as in a log line.
    static constexpr const char* kMarker = "***";

    // True when the member named name of the object owner carries a secret.
    static bool isSecretMember(std::string_view name, const rapidjson::Value& owner);

    // Compact JSON text of value for the log: every secret member's value
    // replaced by the marker.
    static std::string redactedText(const rapidjson::Value& value);
    // The same for a JSON text as it travelled. A text that does not parse is
    // scanned: the value after any secret member name is replaced.
    static std::string redactedText(std::string_view jsonText);
    // The same without a copy when nothing is hidden: jsonText itself, or the
    // redacted text, kept in scratch.
    static std::string_view redactedView(std::string_view jsonText, std::string& scratch);

    // A copy of value without its secret members, for the telemetry mirror.
    static void strippedCopy(const rapidjson::Value& value, rapidjson::Document& out);
};
