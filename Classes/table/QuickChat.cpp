/*
 * Runs a chat panel with a page of emoticons, a page of ready phrases and a text box. init builds
 * the frame first, then both pages, and opens the emoticon page; the two tab handlers switch which
 * page is visible. A tap on an emoticon or phrase, or finishing the text box, sends through
 * SocketSend under the player's username and ends in onClose. Closing merely shrinks the panel to
 * nothing, so it stays built for onShow to grow back.
 */
#include "table/QuickChat.h"

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "table/rules/EmoteCodes.h"

namespace {

const char* const kPanel = "img/game/quickchat/bg_quickchat.png";
const char* const kEmoOn = "img/game/quickchat/tab_emo_on.png";
const char* const kEmoOff = "img/game/quickchat/tab_emo_off.png";
const char* const kTextOn = "img/game/quickchat/tab_text_on.png";
const char* const kTextOff = "img/game/quickchat/tab_text_off.png";

std::string me() { return GamePlayManager::getInstance()->user->username; }

}  // namespace

QuickChat* QuickChat::create() {
    auto* panel = new QuickChat();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// A phrase takes two lookups: the text under chat_text_ingame is a pattern, filled here with game
// id and phrase number, and the result is itself a config key that initNodeText looks up.
std::string QuickChat::phraseKey(int gameId, int i) {
    return StringUtil::formatValues(ConfigLoader::getInstance()->CFS("chat_text_ingame"), {gameId, i});
}

bool QuickChat::init() {
    if (!engine::Node::init()) return false;
    setName("QuickChat");
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    engine::ui::Button* backdrop = engine::ui::Button::create(kPanel, kPanel, kPanel);
    if (backdrop == nullptr) return false;
    backdrop->setPosition(engine::Vec2(win.width / 2.f, win.height / 2.f));
    // An invisible copy of the panel picture, enlarged ten times round the screen centre, turns a
    // tap outside the panel into a close.
    backdrop->setScale(10.f);
    backdrop->setOpacity(0);
    backdrop->setName("QuickChatBackdrop");
    backdrop->addClickEventListener([this](engine::Ref* sender) { onClose(sender); });
    addChild(backdrop);

    // A button without a listener, added after the backdrop, so a tap on its bare area lands here
    // and does not close the chat.
    engine::ui::Button* panel = engine::ui::Button::create(kPanel, kPanel, kPanel);
    if (panel == nullptr) return false;
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(engine::Vec2(5.f, 5.f));
    panel->setOpacity(200);
    addChild(panel);
    bgChat = panel;
    const engine::Size size = panel->getContentSize();

    engine::ui::Button* tabEmo = engine::ui::Button::create(kEmoOff, kEmoOn, kEmoOff);
    tabEmo->setAnchorPoint(engine::Vec2(0.f, 1.f));
    tabEmo->setPosition(engine::Vec2(0.f, size.height));
    tabEmo->addClickEventListener([this](engine::Ref* sender) { onTabEmoClick(sender); });
    panel->addChild(tabEmo);
    btnTabEmo = tabEmo;

    engine::ui::Button* tabText = engine::ui::Button::create(kTextOff, kTextOn, kTextOff);
    tabText->setAnchorPoint(engine::Vec2(0.f, 1.f));
    // Hangs below the emoticon tab with a gap of 3: on a panel 400 high with a tab of 80, its top
    // edge is at 317.
    tabText->setPosition(engine::Vec2(0.f, size.height - tabEmo->getContentSize().height - 3.f));
    tabText->addClickEventListener([this](engine::Ref* sender) { onTabTextClick(sender); });
    panel->addChild(tabText);
    btnTabText = tabText;

    engine::ui::EditBox* box =
        engine::ui::EditBox::create(engine::Size(350.f, 50.f), res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    box->setAnchorPoint(engine::Vec2::ZERO);
    box->setPosition(engine::Vec2(20.f, 20.f));
    box->setFont("Paint Boy", 25.f);
    box->setFontColor(engine::Color3B::BLACK);
    box->setPlaceHolder(ConfigLoader::getInstance()->CFS("txt_tap_to_type"));
    box->setPlaceholderFontColor(engine::Color3B::BLACK);
    box->setMaxLength(360);
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::ui::EditBox::KeyboardReturnType::SEND);
    box->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
    box->setDelegate(this);
    panel->addChild(box);
    editBox = box;

    // The order matters: both pages take their size from bgChat, and onTabEmoClick touches both
    // tab buttons and both pages, so these must exist by then.
    initNodeEmo();
    initNodeText();
    onTabEmoClick(nullptr);
    return true;
}

engine::ui::ListView* QuickChat::makeList(engine::Node* page) {
    const engine::Size size = bgChat->getContentSize();
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // The list leaves a fifth of the panel free on the left for the tabs and at the bottom for the
    // text box: on 500 by 400 it is 400 by 320, placed at (100, 80).
    list->setContentSize(engine::Size(size.width * 0.8f, size.height * 0.8f));
    list->setBounceEnabled(true);
    list->setSwallowTouches(true);
    list->setPosition(engine::Vec2(size.width * 0.2f, size.height * 0.2f));
    page->addChild(list);
    return list;
}

void QuickChat::initNodeEmo() {
    engine::Node* page = engine::Node::create();
    page->setName("QuickChatEmo");
    addChild(page);
    nodeEmo = page;
    engine::ui::ListView* list = makeList(page);
    const float listWidth = list->getContentSize().width;
    engine::ui::Layout* row = nullptr;
    for (int k = 0; k < EmoteCodes::kEmoticonCount; ++k) {
        engine::ui::Button* button = engine::ui::Button::create("img/game/quickchat/bg_emo.png");
        const engine::Size buttonSize = button->getContentSize();
        // A new row starts at every third emoticon, and k = 0 makes the first, so row is set
        // before use. For k = 4 the button goes in the second row, a third of the width along,
        // with tag 5 because codes count from 1.
        if (k % 3 == 0) {
            row = engine::ui::Layout::create();
            row->setContentSize(engine::Size(listWidth, buttonSize.height));
            list->pushBackCustomItem(row);
        }
        button->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        button->setPosition(engine::Vec2((k % 3) * listWidth / 3.f, buttonSize.height / 2.f));
        button->setTag(k + 1);
        button->setName("QuickChatEmoticon");
        if (engine::Sprite* smiley = engine::Sprite::create(EmoteCodes::emoticonPicture(k + 1))) {
            smiley->setPosition(engine::Vec2(buttonSize.width / 2.f, buttonSize.height / 2.f));
            button->addChild(smiley);
        }
        const std::string code = EmoteCodes::emoticonCode(k + 1);
        // code is captured by value, since the loop's own string is gone when the tap comes.
        button->addClickEventListener([this, code](engine::Ref*) {
            SocketSend::sendChatEmo(me(), "", code);
            onClose(nullptr);
        });
        row->addChild(button);
    }
}

void QuickChat::initNodeText() {
    engine::Node* page = engine::Node::create();
    page->setName("QuickChatText");
    addChild(page);
    nodeText = page;
    engine::ui::ListView* list = makeList(page);
    const float listWidth = list->getContentSize().width;
    // Fixed when the panel is built: after a change of game, a new panel is needed to get that
    // game's phrases.
    const int gameId = GamePlayManager::getInstance()->curGameId;
    const char* const line = "img/game/quickchat/line.png";
    for (int i = 1; i <= 9; ++i) {
        const std::string key = phraseKey(gameId, i);
        engine::ui::Button* button = engine::ui::Button::create(line, line, line);
        const engine::Size buttonSize = button->getContentSize();
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(listWidth, buttonSize.height));
        button->setPosition(engine::Vec2(listWidth / 2.f, buttonSize.height / 2.f));
        button->setName("QuickChatPhrase");
        button->setTag(i);
        row->addChild(button);
        if (engine::Label* label = engine::Label::createWithSystemFont(ConfigLoader::getInstance()->CFS(key),
                                                                       res::FONTS_ZAWGYI_ONE_TTF, 25.f)) {
            label->setPosition(engine::Vec2(listWidth / 2.f, buttonSize.height / 2.f));
            row->addChild(label);
        }
        // Holds the key and not the text, so the phrase is looked up afresh at the tap.
        button->addClickEventListener([this, key](engine::Ref*) {
            const std::string phrase = ConfigLoader::getInstance()->CFS(key);
            SocketSend::sendChat(me(), phrase.c_str());
            onClose(nullptr);
        });
        list->pushBackCustomItem(row);
    }
}

void QuickChat::scaleTo(float scale) {
    // Show and close share one tag, so the later call wins and two scalings do not pull against
    // each other. A close that comes at scale 0.4 shrinks from there.
    stopActionByTag(kShowActionTag);
    engine::Action* action = engine::ScaleTo::create(kScaleSeconds, scale);
    action->setTag(kShowActionTag);
    runAction(action);
}

void QuickChat::onShow() { scaleTo(1.f); }

void QuickChat::onClose(engine::Ref*) {
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    scaleTo(0.f);
}

void QuickChat::onTabEmoClick(engine::Ref*) {
    // The open tab wears its On picture and shows Off while pressed; the other tab is the reverse.
    btnTabEmo->loadTextures(kEmoOn, kEmoOff, "");
    btnTabText->loadTextures(kTextOff, kTextOn, "");
    nodeEmo->setVisible(true);
    nodeText->setVisible(false);
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
}

void QuickChat::onTabTextClick(engine::Ref*) {
    btnTabEmo->loadTextures(kEmoOff, kEmoOn, "");
    btnTabText->loadTextures(kTextOn, kTextOff, "");
    nodeEmo->setVisible(false);
    nodeText->setVisible(true);
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
}

void QuickChat::onSendClick(engine::Ref*) {
    if (editBox == nullptr) return;
    const std::string text = editBox->getText();
    // size counts bytes: an empty or one-byte text such as "a" is dropped, while "ok" is sent. The
    // box is emptied and the panel closed either way.
    if (text.size() > 1) SocketSend::sendChat(me(), text.c_str());
    editBox->setText("");
    onClose(nullptr);
}

// When return and end of editing both arrive for one entry, the first empties the box, so the
// second sends nothing and just closes again.
void QuickChat::editBoxReturn(engine::ui::EditBox*) { onSendClick(nullptr); }
void QuickChat::editBoxEditingDidEnd(engine::ui::EditBox*) { onSendClick(nullptr); }
void QuickChat::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    engine::log("quick chat text changed: %s", text.c_str());
}
