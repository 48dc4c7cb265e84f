/*
 * Holds the payment screens' decisions as plain functions: which choices to offer, how request
 * URLs are filled, and what a server's reply means for the screen. Phone and one-time-code replies
 * go through readAnswer first, and phoneOutcome or otpOutcome then turns the Answer into an
 * Outcome. The txid from an accepted phone reply is the value fillOtpRequest needs next.
 * codeOutcome reads its body directly, because its reply uses other fields and another success
 * code.
 */
#include "ui/PaymentRules.h"

#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/UrlUtil.h"

PaymentRules::Entries PaymentRules::chooserEntries(const std::vector<int>& values) {
    Entries out;
    // Fewer than three values count as no usable configuration: three disabled "p6" entries stand
    // in, and clearPayP is set.
    if (values.size() < 3) {
        out.keys.assign(3, "p6");
        out.enabled.assign(3, false);
        out.clearPayP = true;
        return out;
    }
    // keys and enabled grow together, so an index fits both. {1, 0, 2} gives p6 on, p6 off, p1 on;
    // other values add no entry, so the result can be shorter than the input.
    for (int v : values) {
        if (v == 0 || v == 1) {
            out.keys.push_back("p6");
            out.enabled.push_back(v == 1);
        } else if (v == 2) {
            out.keys.push_back("p1");
            out.enabled.push_back(true);
        }
    }
    return out;
}

std::string PaymentRules::fillPagePlaceholders(const std::string& templ, long long pid, const std::string& price,
                                               const std::string& payType) {
    std::string url = StringUtil::replace(templ, "%uid%", std::to_string(pid));
    // Values are encoded before they go in, since each later replacement scans the text already
    // filled.
    url = StringUtil::replace(url, "%price%", UrlUtil::percentEncode(price));
    url = StringUtil::replace(url, "%paytype%", UrlUtil::percentEncode(payType));
    return StringUtil::replace(url, "%dm%", "0");
}

std::string PaymentRules::fillPhoneRequest(const std::string& templ, long long pid, const std::string& price,
                                           const std::string& phone) {
    std::string url = StringUtil::replace(templ, "%uid%", std::to_string(pid));
    url = StringUtil::replace(url, "%price%", UrlUtil::percentEncode(price));
    return StringUtil::replace(url, "%tel%", UrlUtil::percentEncode(phone));
}

std::string PaymentRules::fillOtpRequest(const std::string& templ, const std::string& txid, const std::string& otp) {
    std::string url = StringUtil::replace(templ, "%txid%", UrlUtil::percentEncode(txid));
    return StringUtil::replace(url, "%otp%", UrlUtil::percentEncode(otp));
}

PaymentRules::Answer PaymentRules::readAnswer(const std::string& body) {
    Answer out;
    rapidjson::Document doc;
    // An empty, unparsable or non-object body returns the Answer as constructed, with kind, txid
    // and detail untouched.
    if (body.empty() || !JsonUtil::parse(body, doc) || !doc.IsObject()) return out;
    out.kind = JsonUtil::getString(doc, "status") == "200" ? Answer::Kind::Accepted : Answer::Kind::Refused;
    out.txid = JsonUtil::getString(doc, "txid");
    out.detail = JsonUtil::getString(doc, "detail");
    return out;
}

PaymentRules::Outcome PaymentRules::phoneOutcome(const Answer& answer) {
    Outcome out;
    if (answer.kind == Answer::Kind::Error) {
        out.message = "Error!";
    } else if (answer.kind == Answer::Kind::Accepted) {
        // Acceptance here only moves on to the code step: txid is handed over and paid is not set.
        out.forPopup = true;
        out.txid = answer.txid;
    } else {
        out.message = answer.detail;
    }
    return out;
}

PaymentRules::Outcome PaymentRules::otpOutcome(const Answer& answer) {
    Outcome out;
    if (answer.kind == Answer::Kind::Error) {
        out.message = "Error!";
        return out;
    }
    // Both flags follow acceptance, while detail is shown whether the code was accepted or
    // refused.
    out.paid = out.forPopup = answer.kind == Answer::Kind::Accepted;
    out.message = answer.detail;
    return out;
}

PaymentRules::Outcome PaymentRules::codeOutcome(bool received, const std::string& body) {
    Outcome out;
    // Set before the early returns so that every result closes the spinner.
    out.closesSpinner = true;
    if (!received) {
        out.message = "Not Invalid!";
        return out;
    }
    rapidjson::Document doc;
    // A reply without a readable status ends here, with paid and message left at their defaults.
    if (!JsonUtil::parse(body, doc) || !doc.IsObject() || !JsonUtil::has(doc, "status")) return out;
    // Success is "00" here, not the "200" that readAnswer looks for.
    out.paid = out.forPopup = JsonUtil::getString(doc, "status") == "00";
    out.message = JsonUtil::getString(doc, "msg");
    return out;
}
