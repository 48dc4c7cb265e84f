#pragma once
// The payment chooser's operator entries, the URL fills of the web payment
// page and of the phone payment, and the reading of the phone payment's
// answers. Every value put into a URL is percent-encoded. Stateless; pure.

#include <string>
#include <vector>

class PaymentRules {
public:
    // The operator buttons of a channel list ("pp" or "pp_mark").
    struct Entries {
        std::vector<std::string> keys;  // "p1" or "p6" per button entry
        std::vector<bool> enabled;
        bool clearPayP = false;  // fewer than three values: the "p1" flag goes off
    };
    // 0 "p6" off, 1 "p6" on, 2 "p1" on, others no entry; fewer than three
    // values give three disabled "p6".
    static Entries chooserEntries(const std::vector<int>& values);

    // "%uid%", "%price%", "%paytype%", "%dm%" ("0"), each once, in that order.
    static std::string fillPagePlaceholders(const std::string& templ, long long pid, const std::string& price,
                                            const std::string& payType);
    // "%uid%", "%price%", "%tel%".
    static std::string fillPhoneRequest(const std::string& templ, long long pid, const std::string& price,
                                        const std::string& phone);
    // "%txid%", "%otp%".
    static std::string fillOtpRequest(const std::string& templ, const std::string& txid, const std::string& otp);

    // One answer of the payment endpoint with a success status.
    struct Answer {
        enum class Kind { Error, Accepted, Refused };
        Kind kind = Kind::Error;  // Error: empty body or not a JSON object -> "Error!"
        std::string txid;
        std::string detail;
    };
    static Answer readAnswer(const std::string& body);

    // What one answer of a payment request ends. The request's part (the
    // spinner it opened, "uag" once paid, the message) holds whether or not
    // the popup that sent it is still there; `forPopup` marks work for the
    // popup itself (its overlays, its paid flag), done only while it is.
    struct Outcome {
        bool closesSpinner = false;
        bool paid = false;
        bool forPopup = false;
        std::string txid;     // a phone answer's transaction id for the password overlay
        std::string message;  // "" shows nothing
    };
    // The answer of a phone-payment request; of a one-time password; of a
    // prepaid code (no response: `received` false). Phone and password
    // answers that never came end nothing.
    static Outcome phoneOutcome(const Answer& answer);
    static Outcome otpOutcome(const Answer& answer);
    static Outcome codeOutcome(bool received, const std::string& body);
};
