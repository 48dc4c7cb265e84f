// The lobby's chat panel (game and world tabs) and the table invitation.
#include <string>

#include "core/ConfigLoader.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "frontend/LobbyView.h"
#include "messages/MsgChat.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/ZRPSocketIO.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
const char* const kAdmin = "Admin";

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

engine::Scale9Sprite* panel(const char* file, const engine::Size& size) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(file);
    if (box == nullptr) box = engine::Scale9Sprite::create();
    box->setContentSize(size);
    return box;
}

// Every run of newline characters as one.
std::string collapseNewlines(const std::string& in) {
    // Compares with the last character kept, not the last one read: "a\n\n\nb" becomes "a\nb".
    // Only directly adjacent newlines merge, so a space or carriage return between two of them
    // keeps both.
    std::string out;
    out.reserve(in.size());
    for (char c : in)
        if (c != '\n' || out.empty() || out.back() != '\n') out += c;
    return out;
}

}  // namespace

// Builds the left-hand panel: tabs, message list, send button and input field. The list stays
// empty here; rows appear once reloadListChat runs with tab 1 or 2.
void LobbyView::initNodeChat() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Scale9Sprite* outer = panel("img/lobbynew/bkg_lobby.png", engine::Size(win.width * 0.3f, win.height * 0.85f));
    const engine::Size outerSize = outer->getContentSize();
    outer->setAnchorPoint(engine::Vec2::ZERO);
    outer->setPosition(engine::Vec2(20.f, 0.f));
    addChild(outer);
    engine::Scale9Sprite* inner =
        panel("img/lobbynew/bkg_blue.png", engine::Size(outerSize.width - 20.f, outerSize.height * 0.8f));
    const engine::Size innerSize = inner->getContentSize();
    inner->setPosition(engine::Vec2(outerSize.width / 2.f, outerSize.height / 2.f));
    outer->addChild(inner);
    // inner is centred in outer, so its top is outer's middle plus half its own height: for an
    // outer height of 600, inner is 480 high and ends at 300 + 240 = 540.
    const float innerTop = outerSize.height / 2.f + innerSize.height / 2.f;

    engine::Scale9Sprite* strip = panel("img/lobbynew/title_room.png", engine::Size(outerSize.width, 65.f));
    strip->setScale(0.8f);
    strip->setPosition(engine::Vec2(outerSize.width / 2.f, innerTop + 10.f + 65.f / 2.f));
    outer->addChild(strip);
    const engine::Size stripSize = strip->getContentSize();
    // Tabs are numbered 1 and 2, which leaves 0 for the state onClickBack sets, where neither is
    // shown. The same numbers choose the store list and the message type.
    for (int tab = 1; tab <= 2; ++tab) {
        engine::ui::Button* button = engine::ui::Button::create("img/popups/base/btn_blue.png");
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(stripSize.width / 2.f, button->getContentSize().height));
        button->setName(tab == 1 ? "btnChatGame" : "btnChatWorld");
        button->setPosition(engine::Vec2(stripSize.width * (tab == 1 ? 0.25f : 0.75f), stripSize.height / 2.f));
        Util::addButtonName(button, text(tab == 1 ? "chat_lobby" : "txt_chat_world"), 30, kFont);
        button->addClickEventListener([this, tab](engine::Ref*) {
            SoundManager::playSFX("sounds/click.mp3");
            reloadListChat(tab);
        });
        strip->addChild(button);
        (tab == 1 ? btnChatGame : btnChatWorld) = button;
    }

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName("listChat");
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setContentSize(engine::Size(innerSize.width - 10.f, innerSize.height * 0.75f));
    list->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    list->setPosition(engine::Vec2(innerSize.width / 2.f, innerSize.height - 20.f));
    inner->addChild(list);
    listChat = list;

    engine::ui::Button* send = engine::ui::Button::create("img/popups/chat/btn_send_message.png");
    send->setName("btnSendChat");
    send->setScale(0.8f);
    // Content size ignores the scale, so 0.8 is applied again to get the drawn size that the
    // positions below need.
    const engine::Size sendSize = send->getContentSize() * 0.8f;
    send->setPosition(engine::Vec2(innerSize.width - sendSize.width / 2.f, sendSize.height / 2.f + 20.f));
    send->addClickEventListener([this](engine::Ref* s) { onClickSend(s); });
    inner->addChild(send);

    const float boxWidth = innerSize.width - sendSize.width - 10.f;
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(boxWidth, sendSize.height * 0.8f),
                                                           panel("img/popups/base/bkg_popup_dark.png", engine::Size::ZERO));
    box->setName("edbChat");
    box->setFont(kFont, 30.f);
    box->setPlaceholderFont(kFont, 30.f);
    box->setPlaceholderFontColor(engine::Color3B::GRAY);
    box->setPlaceHolder("");
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    box->setMaxLength(0);
    // The input field ends 0.4 of the button's width left of the button's centre. For a drawn
    // width of 80 that is 32, while the button reaches 40 from its centre, so the two overlap by 8
    // units.
    const float right = send->getPosition().x - 0.4f * sendSize.width;
    box->setPosition(engine::Vec2(right - boxWidth / 2.f, send->getPosition().y));
    inner->addChild(box);
    edbChat = box;
}

// Returns at once for the tab already on show, so tapping it again rebuilds nothing. A number
// other than 1 or 2 makes both store copies be skipped and leaves the list empty.
void LobbyView::reloadListChat(int tab) {
    if (tab == typeChat) return;
    typeChat = tab;
    if (btnChatGame != nullptr) btnChatGame->setOpacity(tab == 1 ? 255 : 0);
    if (btnChatWorld != nullptr) btnChatWorld->setOpacity(tab == 1 ? 0 : 255);
    DataPopupManager* store = DataPopupManager::getInstance();
    listChatShow.clear();
    if (tab == 1) listChatShow = store->listChatGame;
    if (tab == 2) listChatShow = store->listChatWorld;
    if (listChat == nullptr) return;
    listChat->removeAllItems();
    for (const ChatPtr& line : listChatShow)
        if (engine::ui::Layout* row = createLayoutChat(line.get())) listChat->pushBackCustomItem(row);
    // The layout pass must come before the jump: until the new rows are laid out, the list does
    // not know its full height and would stop at the wrong place.
    listChat->forceDoLayout();
    listChat->jumpToBottom();
}

// Lines for the tab that is not on show add no row; that tab is read from the store when
// reloadListChat switches to it.
void LobbyView::updateListChat(MsgChat* line, int tab) {
    if (tab != typeChat || line == nullptr || listChat == nullptr) return;
    listChat->forceDoLayout();
    // Taken before the row is added, since the new row changes the height and the figure would no
    // longer tell whether the player was at the end. The layout pass above makes it reflect the
    // rows already present.
    const float percent = listChat->getScrolledPercentVertical();
    if (engine::ui::Layout* row = createLayoutChat(line)) listChat->pushBackCustomItem(row);
    // The rows mirror the store, which keeps only its newest lines.
    while (listChat->getItems().size() > DataPopupManager::kMaxChatLines) listChat->removeItem(0);
    // Follows the conversation only for a player who was at the end, give or take 1 percent;
    // someone reading older lines at 60 percent is not pulled away.
    if (percent >= 99.f) {
        listChat->forceDoLayout();
        listChat->jumpToBottom();
    }
}

// Builds one row whose height follows its text: the labels are created and measured first, then
// the row is sized, then the labels are placed. The caller has to attach the returned row, and
// gets null without a line or a list.
engine::ui::Layout* LobbyView::createLayoutChat(MsgChat* line) {
    if (line == nullptr || listChat == nullptr) return nullptr;
    const float w = listChat->getContentSize().width;
    const bool notice = line->name == kAdmin;
    engine::ui::Layout* row = engine::ui::Layout::create();

    engine::Label* level = engine::Label::createWithTTF("Lv." + std::to_string(line->level), kFont, 20.f);
    level->setName("lbLevel");
    level->setTextColor(engine::Color4B::YELLOW);
    level->enableOutline(engine::Color4B(70, 70, 70, 255), 1);

    engine::Label* name = engine::Label::createWithTTF(line->name, kFont, 23.f);
    name->setName("lbName");
    name->setAlignment(engine::TextHAlignment::LEFT);
    name->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    StringUtil::cutLabel(name, w * 0.4f);
    // Compares the name in the message, not the label's text, which cutLabel may have shortened.
    const bool own = line->name == GamePlayManager::getInstance()->user->username;
    name->setTextColor(own ? engine::Color4B::YELLOW : engine::Color4B::GREEN);

    // A fixed width with height 0 makes the label wrap and grow downwards as needed; its resulting
    // height then sets the row height.
    engine::Label* body = engine::Label::createWithSystemFont(collapseNewlines(line->text), kFont, notice ? 23.f : 20.f,
                                                              engine::Size(w * 0.95f, 0.f));
    body->setName("lbText");
    body->setAlignment(engine::TextHAlignment::LEFT);
    body->setAnchorPoint(engine::Vec2(0.f, 1.f));
    const float textHeight = body->getContentSize().height;
    const float nameHeight = name->getContentSize().height;

    // A notice shows only its text. The name and level labels still join the row below, so they
    // are made transparent instead of being placed.
    if (notice) {
        row->setContentSize(engine::Size(w, textHeight + 10.f));
        // Centred vertically, the text gets 5 units above and below from the 10 added to the row
        // height.
        body->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        body->setPosition(engine::Vec2(w * 0.03f, row->getContentSize().height / 2.f));
        body->setTextColor(engine::Color4B(engine::Color3B::ORANGE));
        name->setOpacity(0);
        level->setOpacity(0);
    } else {
        row->setContentSize(engine::Size(w, textHeight + nameHeight + 10.f));
        // Positions run down from the top of the row. With a text height of 40 and a name height
        // of 20 the row is 70 high, the name's centre is at 58 and the text hangs from 46 down to
        // 6.
        const float nameY = row->getContentSize().height - 0.6f * nameHeight;
        name->setPosition(engine::Vec2(w * 0.03f, nameY));
        level->setPosition(engine::Vec2(row->getContentSize().width - level->getContentSize().width, nameY));
        body->setPosition(engine::Vec2(w * 0.03f, nameY - 0.6f * nameHeight));
    }
    if (engine::Sprite* separator = engine::Sprite::create("img/popups/setting/line_blue_bgr.png")) {
        const engine::Size image = separator->getContentSize();
        // Stretches the line across the row, for example by 4 for a 100-wide image in a 400-wide
        // list. The test avoids dividing by zero.
        if (image.width > 0.f) separator->setScaleX(w / image.width);
        separator->setScaleY(2.f);
        separator->setPosition(engine::Vec2(w / 2.f, image.height));
        row->addChild(separator);
    }
    row->addChild(level);
    row->addChild(name);
    row->addChild(body);
    return row;
}

void LobbyView::onClickSend(engine::Ref*) {
    SoundManager::playSFX("sounds/click.mp3");
    if (edbChat == nullptr) return;
    const std::string line = edbChat->getText();
    edbChat->setText("");
    // The field has already been cleared, so an empty entry only brings up the dialog and nothing
    // is sent. Spaces count as text and do go out.
    if (line.empty()) {
        GameUIManager::getInstance()->showConfirmDialog(text("transfer_gold_note"), false);
        return;
    }
    // The type sent runs opposite to the tab number: tab 1 sends 2, while tab 2, or no tab chosen,
    // sends 1.
    SocketSend::sendChatWorld(line, typeChat == 1 ? 2 : 1);
}

void LobbyView::showInvite(std::string name, long long stake, int tableId, long long inviterMoney) {
    const std::string message = StringUtil::formatText(
        text("invite_join_game"), {name, StringUtil::formatNumber(stake, 3), StringUtil::formatNumber(inviterMoney, 3)});
    // Stored in the session rather than captured, and overwritten by each invitation, so accepting
    // joins the table of the latest one.
    GamePlayManager::getInstance()->inviteTableId = tableId;
    GameUIManager* ui = GameUIManager::getInstance();
    // Keeps to one invitation at a time: the old dialog is taken off the screen before its pointer
    // is replaced, or it would stay visible beneath the new one.
    if (ui->dialogInvite != nullptr) {
        ui->dialogInvite->removeFromParent();
        ui->dialogInvite = nullptr;
    }
    auto accept = [] {
        GamePlayManager* session = GamePlayManager::getInstance();
        ZRPSocketIO::getInstance()->emitSIOCCC("test", "ActionPlayInvite_" + std::to_string(session->curGameId));
        GameUIManager* shell = GameUIManager::getInstance();
        shell->showProgressLayer(false, 20.f);
        SocketSend::sendJoinTable(session->inviteTableId);
        shell->dialogInvite = nullptr;
    };
    // Clearing the pointer is what tells the next showInvite that there is no earlier dialog to
    // remove; the other two callbacks do it as well.
    auto refuse = [] { GameUIManager::getInstance()->dialogInvite = nullptr; };
    auto refuseAll = [] {
        GameUIManager::getInstance()->dialogInvite = nullptr;
        // showInvite does not read this flag itself, so a caller that wants to respect it must
        // test it before calling.
        GameConfigManager::getInstance()->isShowInvite = false;
    };
    ui->dialogInvite = ui->showWarningDialog(message, text("ok"), accept, 2, text("refuse"), refuse, text("refuse_all"),
                                             refuseAll, 0);
}
