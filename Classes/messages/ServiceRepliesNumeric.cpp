// "idevt" replies: invite reward, account status, guest registration, the
// chip safe, chip transfers, the top-VIP list and the safe history.
#include <cstdint>
#include <string>

#include "core/CredentialStore.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "messages/HandleServicePacket.h"
#include "messages/ServiceRecords.h"
#include "messages/ServiceReplyContext.h"
#include "messages/ServiceReplyTables.h"
#include "messages/SocketSend.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "platform/ZRPSocketIO.h"
#include "progress/ProfileView.h"
#include "progress/TopgameView.h"
#include "wallet/KetView.h"

namespace service_replies {
namespace {

// A one-button warning dialog (no second or third button, tag 0).
DialogUtil* warn(const std::string& message, const char* buttonKey, std::function<void()> action) {
    // The dialog is returned because onSafeNotice needs to know whether one was really created.
    return ui()->showWarningDialog(message, text(buttonKey), std::move(action), 0, "", nullptr, "", nullptr, 0);
}

// The money refresh of the home screen and the chip-safe popup.
void refreshHomeMoney() {
    // The home screen, its money label and the safe popup can each be absent, so each is tested
    // separately and the others still refresh.
    if (GameListView* h = home()) {
        if (engine::Label* money = h->lbMoney) money->setString(StringUtil::formatNumber(user()->ag, 3));
        h->updateListBet();
        h->updateMoney(0);
    }
    if (KetView* safe = KetView::getInstance()) safe->updateValueMoney();
}

// As in the other handlers with a ReplyReader, the members are read first and acceptReply is asked
// afterwards, because the reader notes a mistyped member while reading. A rejected reply leaves
// the user untouched.
void onInviteReward(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const int64_t gain = r.int64("G");
    const std::string message = r.text("message");
    if (!acceptReply(r, "100")) return;
    user()->ag = addMoney(user()->ag, gain);
    // The balance is already changed here; only the display update is handed to the dialog as its
    // action.
    warn(message, "txt_ok", [gain] { ui()->updateMoney(gain); });
}

void onAccountStatus(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const std::string status = r.text("status");
    if (!acceptReply(r, "200")) return;
    user()->status = status;
}

// A true result stores the new status. Otherwise the old status stays and the message is shown.
void onStatusUpdate(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool result = r.flag("result");
    const std::string status = r.text("status");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "201")) return;
    if (result)
        user()->status = status;
    else
        confirm(message);
}

void onSafeBalance(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    // The optional keeps a balance that was not sent apart from a real 0 until apply receives it.
    const std::optional<int64_t> chip = r.balance("chip");
    if (!acceptReply(r, "300")) return;
    ReplyReader::apply(chip, user()->chipbank);
    engine::log("on handle sv ket : %lld", static_cast<long long>(user()->chipbank));
    if (GameListView* h = home()) h->updateMoney(0);
    if (KetView* safe = KetView::getInstance()) safe->updateValueMoney();
}

// Both 301 and 302 end here, since each answers with the two resulting balances and not with the
// amount moved.
void onSafeMove(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool status = r.flag("status");
    const std::optional<int64_t> chipUser = r.balance("chipuser");
    const std::optional<int64_t> chipBank = r.balance("chipbank");
    const std::string message = r.text("msg");
    // Closed before the checks, so that a dropped or refused reply does not leave the spinner over
    // the screen.
    closeSpinner();
    if (!acceptReply(r, "301/302")) return;
    if (!status) {
        confirm(message);
        return;
    }
    // Both balances must be written before refreshHomeMoney, which formats user()->ag for the home
    // label.
    ReplyReader::apply(chipUser, user()->ag);
    ReplyReader::apply(chipBank, user()->chipbank);
    refreshHomeMoney();
    if (ProfileView* profile = ProfileView::getInstance()) profile->updateMoney();
    ZRPSocketIO::getInstance()->emitUpdateInfo();
}

// Unlike onSafeMove, this shows the message on success as well as on refusal; balances and views
// change only on success.
void onChipTransfer(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool status = r.flag("status");
    const std::optional<int64_t> chipUser = r.balance("chipuser");
    const std::optional<int64_t> chipBank = r.balance("chipbank");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "303")) return;
    if (status) {
        ReplyReader::apply(chipUser, user()->ag);
        ReplyReader::apply(chipBank, user()->chipbank);
        refreshHomeMoney();
    }
    confirm(message);
}

// isShowDialogKet keeps a second notice from opening over the first. A notice that is empty or
// arrives while one is open shows nothing but still requests the safe data; a reply without "msg"
// does neither.
void onSafeNotice(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool hasMessage = r.present("msg");
    const std::string message = r.text("msg");
    if (!acceptReply(r, "304") || !hasMessage) return;
    GamePlayManager* s = session();
    if (!s->isShowDialogKet && !message.empty()) {
        // The flag is set only when a dialog exists, because here only that dialog's action clears
        // it. Setting it without a dialog would silence later notices.
        if (warn(message, "ok", [] { session()->isShowDialogKet = false; }) != nullptr) s->isShowDialogKet = true;
    }
    SocketSend::getInfoKet();
}

// "data" is a text that itself holds JSON, so it is parsed into its own document before the rows
// can be read.
void onTopVip(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    if (!ReplyReader::parseText(reply, "data", doc)) {
        engine::log("service reply 400 dropped: \"data\" is not JSON");
        return;
    }
    engine::log("vao lay data");
    TopgameView* top = TopgameView::getInstance();
    if (top == nullptr) return;
    // Rows are gathered in a local list, so a bad row returns before the shown list is touched.
    std::vector<TopData> rows;
    if (!readRows(&doc, "400", rows, [](ReplyReader& row) { return ServiceRecords::topVip(row); })) return;
    // The view's list holds raw pointers that are freed here: the old rows are deleted before
    // clear, and the new ones are heap copies that the next reply deletes.
    for (TopData* row : top->listTopVip) delete row;
    top->listTopVip.clear();
    for (const TopData& row : rows) top->listTopVip.push_back(new TopData(row));
    top->updateList();
}

void onSafeHistory(const rapidjson::Value& reply) {
    rapidjson::Document doc;
    if (!ReplyReader::parseText(reply, "data", doc)) {
        engine::log("service reply 500 dropped: \"data\" is not JSON");
        return;
    }
    engine::log("vao lay data");
    KetView* safe = KetView::getInstance();
    if (safe == nullptr) return;
    std::vector<HistoryData> rows;
    if (!readRows(&doc, "500", rows, [](ReplyReader& row) { return ServiceRecords::safeHistory(row); })) return;
    // This list holds its rows by value, so it is replaced by a move, without the deletes that
    // onTopVip needs. It must be filled before onUpdateHistory runs.
    safe->listHistory = std::move(rows);
    closeSpinner();
    safe->onUpdateHistory();
}

void onGuestRegistration(const rapidjson::Value& reply) {
    ReplyReader r(reply);
    const bool status = r.flag("status");
    const std::string message = r.text("msg");
    closeSpinner();
    if (!acceptReply(r, "202")) return;
    if (!status) {
        confirm(message);
        return;
    }
    GamePlayManager* s = session();
    // Reached only after a successful registration, so a refusal leaves the stored credentials and
    // the session's name and password as they were.
    CredentialStore::setCredential("REG_LOGIN_PLAY_NOW_RODUDOR", "2");
    // The registered name and password become the session's own first, because the two credentials
    // stored below are taken from these fields.
    s->userName = s->userNameReg;
    s->password = s->passwordReg;
    CredentialStore::setCredential("USER_PLAY_NOW_RODUDOR", s->userName);
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", s->password);
    warn(message, "txt_ok", [] { ui()->reconnectGame(); });
}

// Each row pairs an "idevt" text with its handler. A new reply kind needs a handler above and a
// row here.
const HandleServicePacket::Entry kEntries[] = {
    {"100", onInviteReward},
    {"200", onAccountStatus},
    {"201", onStatusUpdate},
    {"202", onGuestRegistration},
    {"300", onSafeBalance},
    {"301", onSafeMove},
    {"302", onSafeMove},
    {"303", onChipTransfer},
    {"304", onSafeNotice},
    {"400", onTopVip},
    {"500", onSafeHistory},
};

}  // namespace

// The count comes from the array, 11 rows at present, so adding a row needs no edit here. The
// array is static and outlives the returned Table.
Table numericIdevts() { return {kEntries, sizeof(kEntries) / sizeof(kEntries[0])}; }

}  // namespace service_replies
