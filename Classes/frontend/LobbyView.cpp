/*
 * Builds the table lobby of the current game and reacts to its taps. init first copies the game's
 * room limits into the shared config, because initLobby then lays out the top bar, the chat panel
 * and the table panel, and the table panel reads those limits. That panel ends by calling
 * reloadListBet, which refills the bet list for one room; the tab buttons and updateMoney run it
 * again. Taps on an affordable level, on play-now and on the table search send their request
 * through SocketSend.
 */
#include "frontend/LobbyView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyRules.h"
#include "messages/SocketSend.h"
#include "platform/NodeBackground.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/ZRPSocketIO.h"
#include "ui/GameUIManager.h"
#include "ui/PopupTypes.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
const char* const kClick = "sounds/click.mp3";
const char* const kBtnBlue = "img/popups/base/btn_blue.png";
const char* const kBarBox = "img/popups/base/bkg_title_popup_full.png";
const char* const kDarkBox = "img/popups/base/bkg_popup_dark.png";
const engine::Color4B kStakeOutline(70, 70, 70, 255);

// Games whose server entry may carry the create-table VIP level and the VIP-room money.
const int kGamesWithRoomSettings[] = {8802, 1004, 8044, 1001, 8808, 8807, 8810};

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

// When the image yields no box, an empty one takes its place, so layout code that reads the size
// back still gets the requested one.
engine::Scale9Sprite* panel(const char* file, const engine::Size& size) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(file);
    if (box == nullptr) box = engine::Scale9Sprite::create();
    box->setContentSize(size);
    return box;
}

// Stretches only the width; the height stays what the button reports once nine-slice mode is on.
engine::ui::Button* nineSliceButton(const char* file, float width) {
    engine::ui::Button* button = engine::ui::Button::create(file);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(width, button->getContentSize().height));
    return button;
}

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour = engine::Color3B::WHITE) {
    engine::Label* l = engine::Label::createWithTTF(text, kFont, size);
    if (l != nullptr) l->setTextColor(engine::Color4B(colour));
    return l;
}

engine::Color3B rgb(const LobbyRules::Rgb& c) { return engine::Color3B(c.r, c.g, c.b); }

// Looks up a display string by key. Keys are mostly names, but updateMoney passes a game id as the
// key.
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// "<prefix><current game id>", as the behaviour events name an action.
std::string gameAction(const char* prefix) {
    return prefix + std::to_string(GamePlayManager::getInstance()->curGameId);
}

void emitAction(const std::string& action) { ZRPSocketIO::getInstance()->emitSIOCCC("test", action); }

}  // namespace

// Two-phase creation: init does the work that can fail. A view whose init fails is deleted here
// and the caller gets null; otherwise autorelease takes charge of it, so the caller must not
// delete it.
LobbyView* LobbyView::create() {
    auto* view = new LobbyView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool LobbyView::init() {
    if (!engine::Layer::init()) return false;
    setName("lobbyView");
    // Order -1 keeps the background behind the panels, which are added at the default order.
    // Without a background the lobby is still built.
    if (NodeBackground* background = NodeBackground::create("img/gamelistnew/bkg_default.jpg"))
        addChild(background, -1);

    GameConfigManager* config = GameConfigManager::getInstance();
    const int game = GamePlayManager::getInstance()->curGameId;
    // Has to come before initLobby: while building, initNodeTable compares the user's vip with
    // roomVipLevel and the user's money with roomMoneyHigh. Games outside the list keep whatever
    // values the config already holds.
    if (std::find(std::begin(kGamesWithRoomSettings), std::end(kGamesWithRoomSettings), game) !=
        std::end(kGamesWithRoomSettings)) {
        for (const ServerIP& server : config->ip_list) {
            if (server.id != game) continue;
            // The last element counts: if room holds 1000 and then 50000, roomMoneyHigh becomes
            // 50000. An empty list leaves the config value as it was, and the search ends at the
            // first entry with this game's id.
            if (!server.vip.empty()) config->roomVipLevel = server.vip.back();
            if (!server.room.empty()) config->roomMoneyHigh = server.room.back();
            break;
        }
    }
    initLobby();
    return true;
}

void LobbyView::initLobby() {
    initTopLobby();
    initNodeChat();
    initNodeTable();
}

void LobbyView::initTopLobby() {
    const engine::Size win = window();
    // Takes the top 15% of the window. Its own image is made fully transparent below, so the bar
    // serves as the frame in which the back button and the money box are placed.
    engine::Scale9Sprite* bar = panel("img/bkg_black.png", engine::Size(win.width, win.height * 0.15f));
    bar->setAnchorPoint(engine::Vec2(0.f, 1.f));
    bar->setPosition(engine::Vec2(0.f, win.height));
    bar->setOpacity(0);
    addChild(bar);
    const float line = bar->getContentSize().height / 2.f;

    engine::ui::Button* back = nineSliceButton(kBarBox, 200.f);
    back->setName("lobbyBack");
    // Centred at x 30, the 200-wide button runs past the left screen edge, from -70 to 130. The
    // icon at 0.6 of the width, 120 units from the button's left side, therefore appears at x 50,
    // on the visible part.
    back->setPosition(engine::Vec2(30.f, line));
    if (engine::Sprite* icon = engine::Sprite::create("img/popups/base/icon_back.png")) {
        icon->setPosition(engine::Vec2(back->getContentSize().width * 0.6f, back->getContentSize().height / 2.f));
        back->addChild(icon);
    }
    back->addClickEventListener([this](engine::Ref* s) { onClickBack(s); });
    bar->addChild(back);

    engine::ui::Button* moneyBox = nineSliceButton(kBarBox, 300.f);
    moneyBox->setPosition(engine::Vec2(win.width * 0.3f, line));
    // This button is used only as a stretched frame for the amount, so it must not react to
    // touches.
    moneyBox->setTouchEnabled(false);
    bar->addChild(moneyBox);
    const engine::Size box = moneyBox->getContentSize();
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setPosition(engine::Vec2(chip->getContentSize().width, box.height / 2.f));
        moneyBox->addChild(chip);
    }
    engine::Label* money = label(StringUtil::formatNumber(GamePlayManager::getInstance()->user->ag, 3), 28.f,
                                 engine::Color3B(2, 0, 96));
    money->setPosition(engine::Vec2(box.width * 0.58f, box.height / 2.f));
    moneyBox->addChild(money);
    // Kept so that updateMoney can rewrite the amount without rebuilding the bar.
    lbMoney = money;
}

// Builds the right-hand panel from the outside in: frame, title plate, room tabs, bet list, then
// the row of controls at the bottom. Sizes are read back from each parent after it is sized, so a
// parent must get its size before its children are placed.
void LobbyView::initNodeTable() {
    const engine::Size win = window();
    // The bottom controls are drawn relative to a 1280-wide window: a width of 1600 gives 1.25.
    const float scale = win.width / 1280.f;
    engine::Scale9Sprite* outer = panel("img/lobbynew/bkg_lobby.png", engine::Size(win.width * 0.65f, win.height * 0.85f));
    const engine::Size outerSize = outer->getContentSize();
    // Anchored by its lower right corner. In a 1280-wide window this panel takes 832 units and the
    // chat panel 384; with 20 at each screen edge, 24 remain between them, so widening either one
    // uses up that gap.
    outer->setAnchorPoint(engine::Vec2(1.f, 0.f));
    outer->setPosition(engine::Vec2(win.width - 20.f, 0.f));
    addChild(outer);
    engine::Scale9Sprite* inner =
        panel("img/lobbynew/bkg_blue.png", engine::Size(outerSize.width - 30.f, outerSize.height * 0.8f));
    const engine::Size innerSize = inner->getContentSize();
    inner->setPosition(engine::Vec2(outerSize.width / 2.f, outerSize.height / 2.f));
    outer->addChild(inner);

    engine::Scale9Sprite* plate = engine::Scale9Sprite::create("img/lobbynew/title_game.png");
    if (plate == nullptr) plate = engine::Scale9Sprite::create();
    plate->setContentSize(engine::Size(outerSize.width / 2.f, plate->getContentSize().height * 1.1f));
    plate->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    plate->setPosition(engine::Vec2(outerSize.width / 2.f, outerSize.height));
    outer->addChild(plate);
    // Created empty; updateMoney fills in the name of the game.
    engine::Label* title = label("", 30.f, engine::Color3B(255, 230, 36));
    title->enableOutline(engine::Color4B(112, 61, 39, 255), 1);
    title->setPosition(engine::Vec2(plate->getContentSize().width / 2.f, plate->getContentSize().height / 2.f - 5.f));
    plate->addChild(title);
    lbTitle = title;

    engine::Scale9Sprite* strip = panel("img/lobbynew/title_room.png", engine::Size(outerSize.width * 0.6f, 70.f));
    strip->setScale(0.8f);
    // 35 is half the strip's unscaled height of 70. Drawn at 0.8 the strip is only 56 high, so the
    // visible gap below the plate is 7 + 35 - 28 = 14 units.
    strip->setPosition(engine::Vec2(outerSize.width / 2.f, outerSize.height - plate->getContentSize().height - 7.f - 35.f));
    outer->addChild(strip);
    const engine::Size stripSize = strip->getContentSize();
    const char* tabKeys[2] = {"txt_roomPl", "txt_roomVip"};
    const char* tabNames[2] = {"btnRoomNormal", "btnRoomVip"};
    // The loop index is the room number itself, 0 for normal and 1 for VIP, and it also picks the
    // label, the name and the half of the strip.
    for (int room = 0; room < 2; ++room) {
        engine::ui::Button* tab = nineSliceButton(kBtnBlue, stripSize.width / 2.f);
        tab->setName(tabNames[room]);
        tab->setPosition(engine::Vec2(stripSize.width * (room == 0 ? 0.25f : 0.75f), stripSize.height / 2.f));
        Util::addButtonName(tab, text(tabKeys[room]), 30, kFont);
        // room is captured by value because the loop variable no longer exists when the tab is
        // tapped.
        tab->addClickEventListener([this, room](engine::Ref*) { reloadListBet(room); });
        strip->addChild(tab);
        (room == 0 ? btnRoomNormal : btnRoomVip) = tab;
    }

    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setName("listBet");
    list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setContentSize(engine::Size(innerSize.width - 20.f, innerSize.height * 0.77f));
    list->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    list->setPosition(engine::Vec2(innerSize.width / 2.f, innerSize.height - 10.f));
    inner->addChild(list);
    // Must be set before the reloadListBet call at the end of this method, which returns at once
    // while listBet is null.
    listBet = list;

    // Play now: the animation shows, the transparent button over it takes the tap.
    engine::ui::Button* playNow = nineSliceButton(kBtnBlue, 240.f);
    playNow->setScale(scale);
    playNow->setName("btnLobbyPlayNow");
    // Common centre line of the three bottom controls: 20 units above the inner panel's lower edge
    // plus half of the scaled play-now height. Content size does not include the scale, hence the
    // factor.
    const float controlsY = 20.f + playNow->getContentSize().height * scale / 2.f;
    playNow->setPosition(engine::Vec2(innerSize.width / 2.f, controlsY));
    if (engine::Label* name = Util::addButtonName(playNow, StringUtil::upperStr(text("txt_play_now")), 30, kFont))
        name->enableOutline(kStakeOutline, 2);
    playNow->setOpacity(0);
    playNow->addClickEventListener([this](engine::Ref* s) { onClickPlayNow(s); });
    inner->addChild(playNow, 2);
    btnPlayNow = playNow;
    if (engine::SkeletonAnimation* anim = engine::SkeletonAnimation::createWithJsonFile(
            "img/lobbynew/playnow/skeleton.json", "img/lobbynew/playnow/skeleton.atlas", 0.8f * scale)) {
        anim->setPosition(playNow->getPosition());
        anim->setAnimation(0, "animation", true);
        inner->addChild(anim, 1);
    }

    engine::ui::Button* create = nineSliceButton("img/popups/base/btn_orange.png", 190.f);
    create->setScale(scale);
    create->setName("btnCreateTable");
    create->setPosition(engine::Vec2(innerSize.width * 0.16f, controlsY));
    Util::addButtonName(create, text("label_create_table"), 28, kFont);
    create->addClickEventListener([this](engine::Ref* s) { onClickCreateTable(s); });
    // Tested once, while the panel is built: with roomVipLevel 2, a player of vip 1 gets a
    // disabled button. Neither reloadListBet nor updateMoney looks at this again.
    if (GamePlayManager::getInstance()->user->vip < GameConfigManager::getInstance()->roomVipLevel)
        create->setEnabled(false);
    inner->addChild(create);
    btnCreateTable = create;

    // Loaded only to be measured: the input field gets 85% of the image's height so that it fits
    // the search button placed on it. This sprite itself is not added to the panel.
    engine::Sprite* searchImage = engine::Sprite::create("img/lobbynew/btn_search.png");
    const float searchHeight = searchImage != nullptr ? searchImage->getContentSize().height : 0.f;
    engine::ui::EditBox* find =
        engine::ui::EditBox::create(engine::Size(200.f, searchHeight * 0.85f), panel(kDarkBox, engine::Size::ZERO));
    find->setName("edbFindTable");
    find->setScale(scale);
    find->setPlaceHolder(text("txt_find_table"));
    find->setFont(kFont, 30.f);
    find->setPlaceholderFont(kFont, 30.f);
    find->setFontColor(engine::Color3B::WHITE);
    find->setPlaceholderFontColor(engine::Color3B::WHITE);
    find->setMaxLength(10);
    find->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    find->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    find->setPosition(engine::Vec2(innerSize.width * 0.84f, controlsY));
    inner->addChild(find);
    edbFindTable = find;
    engine::ui::Button* search = engine::ui::Button::create("img/lobbynew/btn_search.png");
    search->setName("btnFindTable");
    search->setScale(0.9f);
    // As a child of the field the button is also scaled by the field's scale. For a 100-wide image
    // its centre lies 40 inside the field's right edge while half its drawn width is 45, so it
    // sticks out by 5.
    search->setPosition(engine::Vec2(find->getContentSize().width - 0.4f * search->getContentSize().width,
                                     find->getContentSize().height / 2.f));
    search->addClickEventListener([this](engine::Ref* s) { onClickFindTable(s); });
    find->addChild(search);

    // Opens on the room that suits the player's money: with roomMoneyHigh at 50000, 49999 opens
    // the normal room and 50000 the VIP room. It comes last because it works on the list and the
    // tab buttons made above.
    reloadListBet(GamePlayManager::getInstance()->user->ag < GameConfigManager::getInstance()->roomMoneyHigh ? 0 : 1);
}

// Empties the list and builds it again from the shared level list and the user's current money,
// two levels to a column. The selected tab is marked by opacity alone: the other button is made
// transparent but stays enabled, so it can still be tapped.
void LobbyView::reloadListBet(int room) {
    if (listBet == nullptr) return;
    listBet->removeAllItems();
    if (btnRoomNormal != nullptr) btnRoomNormal->setOpacity(room == 0 ? 255 : 0);
    if (btnRoomVip != nullptr) btnRoomVip->setOpacity(room == 0 ? 0 : 255);

    // Remembered so that updateMoney rebuilds the room that is on show.
    typeRoom = room;
    // countRoomNormal is counted over the whole list whichever room is asked for, so firstColumn
    // below gets the right start even when the VIP tab is the first one built.
    const std::vector<LtvData> tab =
        LobbyRules::levelsOfRoom(GameConfigManager::getInstance()->listLtvData, room, &countRoomNormal);
    const int64_t money = GamePlayManager::getInstance()->user->ag;
    indexBest = LobbyRules::indexBest(tab, money, indexBest);
    indexColumn = LobbyRules::firstColumn(room, countRoomNormal);

    const float listHeight = listBet->getContentSize().height;
    // With 5 levels the columns start at 0, 2 and 4, and the last column holds a single tile in
    // the upper place.
    for (size_t first = 0; first < tab.size(); first += 2) {
        engine::ui::Layout* column = engine::ui::Layout::create();
        const engine::Color3B colour = rgb(LobbyRules::columnColour(indexColumn));
        // The colour wraps round the palette but the image number does not: column 9 takes palette
        // entry 1 and the image 9.png. More levels therefore call for more numbered images.
        const std::string image = "img/lobbynew/" + std::to_string(indexColumn) + ".png";
        for (size_t k = first; k < tab.size() && k < first + 2; ++k) {
            const LtvData& level = tab[k];
            engine::ui::Button* tile = engine::ui::Button::create(image);
            tile->setName("bet_" + std::to_string(k));
            const engine::Size size = tile->getContentSize();
            // The column is as wide as its tile image plus 15 units of spacing. Both tiles of a
            // column use the same image, so the second pass sets the same size again.
            column->setContentSize(engine::Size(size.width + 15.f, listHeight));
            // Even indexes go to the upper place and odd ones to the lower: in a list 400 high,
            // the centres lie at 284 and 80. This relies on first being even, which the step of
            // two ensures.
            tile->setPosition(engine::Vec2((size.width + 15.f) / 2.f, listHeight * (k % 2 == 0 ? 0.71f : 0.20f)));
            column->addChild(tile);

            engine::Label* range = label(LobbyRules::rangeText(level.minAgCon, level.maxAgCon), 22.f, colour);
            range->setName("lbRange");
            range->setPosition(engine::Vec2(size.width / 2.f, size.height * 0.85f));
            tile->addChild(range);
            engine::Label* stake = label(StringUtil::formatMoneyNumber(static_cast<double>(level.mark)), 50.f);
            stake->setName("lbStake");
            stake->enableOutline(kStakeOutline, 2);
            stake->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
            tile->addChild(stake);
            engine::Label* players = label(StringUtil::formatNumber(level.currplay, 3), 25.f, colour);
            players->setName("lbPlayers");
            players->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            players->setPosition(engine::Vec2(size.width * 0.46f, size.height * 0.16f));
            tile->addChild(players);
            // A plain node replaces a missing image, so the calls below still have something to
            // act on.
            engine::Node* badge = engine::Sprite::create("img/lobbynew/text_best_eng.png");
            if (badge == nullptr) badge = engine::Node::create();
            badge->setName("best");
            badge->setPosition(engine::Vec2(size.width / 2.f, size.height));
            badge->setVisible(static_cast<int32_t>(k) == indexBest);
            tile->addChild(badge);
            // Too little money greys the tile but does not disable it, because the tap leads to
            // the shop or free-chip offer in onClickLevel. The badge is hidden here as well:
            // indexBest keeps its earlier value when no level fits and could still point at this
            // tile.
            if (money < level.minAgCon) {
                tile->setBright(false);
                for (engine::Label* l : {stake, players, range}) l->setTextColor(engine::Color4B::GRAY);
                badge->setVisible(false);
            }
            // tab is captured by value, so each tile keeps its own copy of the levels. The local
            // vector ends with this method, and k goes on matching the tile even if the shared
            // list changes later.
            tile->addClickEventListener([this, tab, k](engine::Ref*) { onClickLevel(tab, k); });
        }
        ++indexColumn;
        listBet->pushBackCustomItem(column);
    }
}

// Compares the money at the time of the tap, not as it was when the tile was drawn. Only minAgCon
// decides: a player above maxAgCon may still join, as the range affects just the recommendation.
void LobbyView::onClickLevel(const std::vector<LtvData>& levels, size_t index) {
    if (index >= levels.size()) return;
    const LtvData& level = levels[index];
    GameUIManager* ui = GameUIManager::getInstance();
    GameConfigManager* config = GameConfigManager::getInstance();
    if (GamePlayManager::getInstance()->user->ag >= level.minAgCon) {
        emitAction(gameAction("ActionPlayJoin_"));
        SocketSend::sendChangeTable(level.mark, 0);
        ui->showProgressLayer(false, 20.f);
    } else {
        const bool freeChips = config->isHaveFreeGold;
        // One of entries 0, 2, 3 or 4 being on is enough to offer the shop; entry 1 is not
        // consulted.
        const bool payment = config->isPayP[0] || config->isPayP[2] || config->isPayP[3] || config->isPayP[4];
        // This callback and the next capture nothing and fetch the managers when they run, so they
        // do not depend on this view still existing while the dialog is open.
        auto shop = [] {
            ZRPSocketIO::getInstance()->emitSIOCCC(
                "test", "ClickShop_" + GamePlayManager::getInstance()->getCurrentSceneName());
            GameUIManager::getInstance()->addPopupNT();
        };
        auto freeChip = [] { GameUIManager::getInstance()->addPopupFreeChip(); };
        const std::string message = text("has_mail_out_of_money");
        // With both offers the shop comes first and free chips second. With one, the second button
        // is a cancel button without a callback. With neither, no dialog opens and the tap only
        // plays the click sound.
        if (freeChips && payment)
            ui->showWarningDialog(message, text("txt_shop"), shop, 1, text("txt_free_chip"), freeChip, "", {}, 0);
        else if (freeChips)
            ui->showWarningDialog(message, text("txt_free_chip"), freeChip, 1, text("label_cancel"), {}, "", {}, 0);
        else if (payment)
            ui->showWarningDialog(message, text("txt_shop"), shop, 1, text("label_cancel"), {}, "", {}, 0);
    }
    SoundManager::playSFX(kClick);
}

// Sends the game id alone, without a stake or table, so unlike a tap on a level there is no money
// check here.
void LobbyView::onClickPlayNow(engine::Ref*) {
    emitAction(gameAction("ActionPlayNow_"));
    SoundManager::playSFX(kClick);
    SocketSend::sendPlayNow(GamePlayManager::getInstance()->curGameId);
    GameUIManager::getInstance()->showProgressLayer(false, 20.f);
}

void LobbyView::onClickCreateTable(engine::Ref*) {
    SoundManager::playSFX(kClick);
    GameUIManager::getInstance()->addRunningPopup(POPUP_CREATE_TABLE);
}

void LobbyView::onClickFindTable(engine::Ref*) {
    emitAction(gameAction("ActionPlayJoin_"));
    if (edbFindTable == nullptr) return;
    // The text is copied before the field is cleared, so the number survives for the join request
    // and the field is empty for the next search.
    const std::string number = edbFindTable->getText();
    edbFindTable->setText("");
    SocketSend::sendJoinTable(StringUtil::stringToInt(number));
}

void LobbyView::onClickBack(engine::Ref*) {
    // 0 matches neither chat tab. The next reloadListChat(1) or (2) is then not skipped as already
    // shown, and updateListChat ignores new lines until a tab is chosen again.
    typeChat = 0;
    GamePlayManager::getInstance()->setCurView(GAMELISTVIEW);
    if (GameListView* home = GameUIManager::getInstance()->gameListView.get()) home->onGameList();
}

// Refreshes what depends on the money or the game. The title is looked up with the game id as its
// key, so game 8802 shows the text stored under "8802" in capitals. Rebuilding the bet list brings
// the grey tiles and the recommended badge in line with the new amount.
void LobbyView::updateMoney() {
    if (lbMoney != nullptr) lbMoney->setString(StringUtil::formatNumber(GamePlayManager::getInstance()->user->ag, 3));
    if (lbTitle != nullptr)
        lbTitle->setString(StringUtil::upperStr(
            text(std::to_string(GamePlayManager::getInstance()->curGameId))));
    engine::log("on update chip");
    reloadListBet(typeRoom);
}
