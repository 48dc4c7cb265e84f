/*
 * Runs the full-screen popup in which the player exchanges chips for a provider's cash value and
 * looks at earlier requests. initView works out from the config which providers are on offer,
 * builds the tabs on the left and the list on the right, then opens the first tab. Offers,
 * merchants and history share one list view, and currentTab tells what it holds, with -1 for the
 * history. An exchange passes a balance check and a yes/no dialog before anything is sent;
 * provider 4 also asks for an id, typed twice.
 */
#include "wallet/DTView.h"

#include <algorithm>
#include <ctime>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/LinkRule.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"
#include "wallet/WalletPictures.h"
#include "wallet/WalletRules.h"

// The open popup, if there is one; create returns it instead of building a second.
engine::TreePtr<DTView> DTView::instance;

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
// Indexed by provider, 0 to 4. providerPicture checks the range and uses grey for any other
// number.
const engine::Color3B kOutline[5] = {{12, 76, 163}, {0, 163, 226}, {233, 35, 48}, {239, 107, 18}, {0, 163, 226}};

GameConfigManager* config() { return GameConfigManager::getInstance(); }
User* user() { return GamePlayManager::getInstance()->user; }
std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }
engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }
void click() { SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str()); }

// A width of 0 or less keeps the picture's own width; the height is the picture's in either case.
// Stretching is switched on before the size is set.
engine::ui::Button* captioned(const std::string& image, float width, const std::string& caption, int size = 30) {
    engine::ui::Button* b = engine::ui::Button::create(image);
    b->setScale9Enabled(true);
    if (width > 0.f) b->setContentSize(engine::Size(width, b->getContentSize().height));
    Util::addButtonName(b, caption, size, kFont);
    return b;
}

// The action is handed to the dialog's "yes" and may run much later, so whatever it captures must
// still be valid then. "No" has no callback.
void confirmAction(std::function<void()> action) {
    GameUIManager::getInstance()->showWarningDialog(text("txt_confirm_transaction"), text("txt_yes"),
                                                    std::move(action), static_cast<DIALOG_TYPE>(1), text("txt_no"),
                                                    nullptr, "", nullptr, 0);
}

// The provider picture with its name and the cash value on it.
engine::Node* providerPicture(int prov, long long cash) {
    const std::string name = WalletRules::providerName(prov);
    engine::Sprite* picture = engine::Sprite::create("img/popups/dt/" + name + ".png");
    engine::Node* node = picture;
    // Without a picture file an empty 140 by 90 node takes its place, because the callers compute
    // their row height from this node's size.
    if (node == nullptr) {
        node = engine::Node::create();
        node->setContentSize(engine::Size(140.f, 90.f));
    }
    const engine::Size ps = node->getContentSize();
    const engine::Color3B outline = prov >= 0 && prov < 5 ? kOutline[prov] : engine::Color3B(128, 128, 128);
    engine::Label* lbName = engine::Label::createWithTTF(StringUtil::upperStr(name), kFont, 22.f);
    lbName->setPosition(ps.width / 2.f, 0.75f * ps.height);
    lbName->enableOutline(engine::Color4B(outline.r, outline.g, outline.b, 255), 2);
    node->addChild(lbName);
    engine::Label* lbCash = engine::Label::createWithTTF(StringUtil::formatNumber(cash, 3) + " Ks", kFont, 30.f);
    lbCash->setColor(engine::Color3B(255, 255, 0));
    lbCash->setPosition(ps.width / 2.f, 0.27f * ps.height);
    lbCash->enableOutline(engine::Color4B(outline.r, outline.g, outline.b, 255), 2);
    node->addChild(lbCash);
    return node;
}

// The full-screen layout's back button (the newest button on the frame),
// named for scripts and tests.
void nameBackButton(engine::Node* frame, const char* name) {
    if (frame == nullptr) return;
    engine::ui::Button* last = nullptr;
    // Goes through the children in order and keeps the last button found, so the name lands on the
    // back button only while no other button follows it.
    for (engine::Node* child : frame->getChildren())
        if (auto* b = dynamic_cast<engine::ui::Button*>(child)) last = b;
    if (last != nullptr) last->setName(name);
}

}  // namespace

DTView* DTView::create(EFFECT_TYPE effect) {
    // While a popup is open the requested effect is ignored and the open one is returned.
    if (instance != nullptr) return instance;
    return createInstance<DTView>(effect);
}

void DTView::onRelease() { forgetInstance(this); }

bool DTView::initView() {
    setName("DTView");
    setTitle(text("txt_exchange"));
    setPopupFull(true, false);
    // Has to run before the history and guide buttons are added to the same frame; otherwise one
    // of them would be the last button and take this name.
    nameBackButton(bgPopup, "dtBack");
    // The empty handler gives a tap outside the frame nothing to do.
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    const engine::Size frame = bgPopup->getContentSize();

    engine::ui::Button* history = engine::ui::Button::create(res::IMG_POPUPS_DT_HISOTY_PNG);
    const engine::Size hs = history->getContentSize();
    history->setPosition(engine::Vec2(frame.width - hs.width, frame.height - hs.height / 2.f));
    history->setName("dtHistory");
    Util::addButtonName(history, text("history"), 20, kFont, engine::Color3B::BLACK, engine::Vec2(hs.width / 2.f, 13.f));
    history->addClickEventListener([this](engine::Ref*) {
        // Sends the request only; the rows are put in by onHistory. While the history is showing
        // (-1) no further request goes out until a tab is chosen.
        if (currentTab != -1) SocketSend::sendDTHistory();
    });
    bgPopup->addChild(history);
    engine::ui::Button* guide = engine::ui::Button::create(res::IMG_POPUPS_DT_ITEM_PNG);
    const engine::Size gs = guide->getContentSize();
    guide->setPosition(engine::Vec2(history->getPositionX() - gs.width - 30.f, history->getPositionY()));
    guide->setName("dtGuide");
    Util::addButtonName(guide, text("txt_guide"), 20, kFont, engine::Color3B::BLACK, engine::Vec2(gs.width / 2.f, 13.f));
    guide->addClickEventListener([this](engine::Ref*) {
        if (nodeGuide == nullptr) initGuide();  // built on first use
        if (nodeGuide != nullptr) nodeGuide->setVisible(true);
    });
    bgPopup->addChild(guide);

    // A provider is on offer as soon as one item has its flag set: an item with flags 1,0,0,0,1
    // turns on providers 0 and 4. Flags past the fifth are ignored. This must come before initLeft
    // and initRight, which decide by these flags what to build.
    for (const DTData& item : config()->listDTData)
        for (size_t i = 0; i < item.prov.size() && i < 5; ++i)
            if (item.prov[i]) isProvEnabled[i] = true;
    // The order matters: initLeft sets leftWidth, from which initRight computes its own width, and
    // the tab opened afterwards fills the list view that initRight creates.
    initLeft();
    initRight();
    // The card tab is built in every case, so the first entry is that one.
    if (!listButtonTab.empty() && listButtonTab[0] != nullptr) onClickTab(listButtonTab[0]);
    return true;
}

void DTView::initLeft() {
    engine::Scale9Sprite* left = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LEFT_PNG);
    // Its own width, but never more than a fifth of the frame.
    left->setContentSize(engine::Size(std::min(left->getContentSize().width, bgPopup->getContentSize().width * 0.2f),
                                      window().height));
    left->setAnchorPoint(engine::Vec2::ZERO);
    left->setPosition(0.f, 0.f);
    bgPopup->addChild(left);
    leftWidth = left->getContentSize().width;
    // The index in these arrays becomes the button's tag, and onClickTab chooses the content by
    // it; a reordering must be made in both places.
    const std::string names[3] = {"card", WalletRules::providerName(4), WalletRules::merchantTabName()};
    // The second tab needs at least one item of provider 4, the third a non-empty merchant list.
    const bool made[3] = {true, isProvEnabled[4], !config()->listDTInfoA.empty()};
    for (int i = 0; i < 3; ++i) {
        if (!made[i]) continue;
        // The tab is 30 wider than the column and shifted 30 to the left. With a column of 250 it
        // is 280 wide, has its centre at 110 and reaches from -30 to 250, so its left end lies
        // outside the column.
        engine::ui::Button* tab = captioned(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, leftWidth + 30.f,
                                            StringUtil::upperStr(names[i]));
        const engine::Size bs = tab->getContentSize();
        tab->setTag(i);
        tab->setName("dtTab" + std::to_string(i));
        // Height goes by the fixed index, so a tab that is not built leaves its place empty. With
        // buttons 80 high, tab 2 sits 200 below tab 0 whether or not tab 1 exists.
        tab->setPosition(engine::Vec2(bs.width / 2.f - 30.f,
                                      window().height * 0.75f - static_cast<float>(i) * (bs.height + 20.f)));
        tab->addClickEventListener([this](engine::Ref* s) { onClickTab(s); });
        left->addChild(tab);
        listButtonTab.push_back(tab);
    }
}

void DTView::initRight() {
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = window();
    // Leaves room for the left column and a margin of 100 parts in 1280 of the window. With frame
    // and window 1280 wide and a column of 250 this gives 930; the list then reaches from 300 to
    // 1230, with 50 free on either side.
    const float width = frame.width - leftWidth - win.width * 100.f / 1280.f;
    // As high as an operator button (its picture's height).
    const float pictureHeight = pictureSize(res::IMG_POPUPS_SHOP_TAB_NORMAL_PNG).height;
    // Falls back to 70 when the picture gives no height, so the bar never collapses.
    const float barHeight = pictureHeight > 0.f ? pictureHeight : 70.f;
    bgTelco = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
    bgTelco->setContentSize(engine::Size(width, barHeight));
    bgTelco->setOpacity(0);
    // The bar's own picture is invisible; with cascading on, its zero opacity would hide the
    // provider buttons and column titles inside it too.
    bgTelco->setCascadeOpacityEnabled(false);
    bgPopup->addChild(bgTelco);
    // Collects the enabled providers among 0 to 3, so the buttons close up without gaps. Provider
    // 4 is left out because it has its own tab.
    std::vector<int> shown;
    for (int k = 0; k < 4; ++k)
        if (isProvEnabled[k]) shown.push_back(k);
    const float bw = 0.2f * width;
    for (size_t j = 0; j < shown.size(); ++j) {
        const int k = shown[j];
        engine::ui::Button* b = captioned(res::IMG_POPUPS_SHOP_TAB_NORMAL_PNG, bw,
                                          StringUtil::upperStr(WalletRules::providerName(k)));
        const float n = static_cast<float>(shown.size());
        // Centres the row of buttons whatever their number. With a width of 1000 a button is 200
        // wide, so two buttons get their centres at 400 and 600, and three at 300, 500 and 700.
        b->setPosition(engine::Vec2(width / 2.f + (2.f * static_cast<float>(j) + 1.f - n) * bw / 2.f, barHeight / 2.f));
        b->setName("dtTelco" + std::to_string(k));
        b->addClickEventListener([this, k](engine::Ref*) { updateListDT(k); });
        bgTelco->addChild(b);
        listButtonTelco.push_back(b);
        // Runs parallel to listButtonTelco: entry j is the provider of button j, which differs
        // from j once a provider is skipped. Both must be filled together.
        telcoOfButton.push_back(k);
    }
    engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_LISTVIEW_PNG);
    // What remains of the frame below the top margin and the bar: with frame and window 720 high
    // and a bar of 70 the list is 550 high.
    const float height = frame.height - win.height * 100.f / 720.f - barHeight;
    bg->setContentSize(engine::Size(width, height));
    bg->setOpacity(180);
    bg->setPosition(frame.width - width / 2.f - 50.f, height / 2.f);
    bgPopup->addChild(bg);
    engine::ui::ListView* list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setContentSize(engine::Size(width - 4.f, height - 10.f));
    list->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    list->setPosition(engine::Vec2(width / 2.f, height / 2.f));
    list->setName("list_Dt");
    bg->addChild(list);
    listViewDT = list;
    // Puts the bar's lower edge exactly on the list's upper edge, with the same centre across, so
    // it can be placed only after the list's height is known.
    bgTelco->setPosition(frame.width - width / 2.f - 50.f, height + barHeight / 2.f);
    // The merchant tab's column titles come when that tab is first shown.
}

void DTView::initTitles() {
    // The titles are built once; later calls leave them alone and onClickTab only shows or hides
    // them.
    if (!listLabelTitle.empty() || bgTelco == nullptr) return;
    const engine::Size bar = bgTelco->getContentSize();
    const char* keys[3] = {"txt_accID", "txt_username", "txt_tel"};
    // The same shares of the width as the id, name and phone columns in reloadListViewAgency;
    // change them together or titles and columns drift apart.
    const float xs[3] = {0.1f, 0.34f, 0.57f};
    for (int k = 0; k < 3; ++k) {
        engine::Label* title = engine::Label::createWithTTF(text(keys[k]), kFont, 30.f);
        title->setPosition(bar.width * xs[k], bar.height * 0.45f);
        bgTelco->addChild(title);
        listLabelTitle.push_back(title);
    }
}

// Builds the guide hidden; the guide button's handler makes it visible, and closing only hides it
// again, so it is built once per popup.
void DTView::initGuide() {
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = window();
    // A button as large as the window, so that it receives the taps meant for the controls beneath
    // it.
    engine::ui::Button* guide = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    guide->setScale9Enabled(true);
    guide->setContentSize(win);
    guide->setPosition(engine::Vec2(frame.width / 2.f, frame.height / 2.f));
    guide->setVisible(false);
    guide->setName("dtGuidePanel");
    // Order 50 puts the guide over the list and the tabs, which have the default order, and under
    // the id input at 60.
    bgPopup->addChild(guide, 50);
    nodeGuide = guide;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    panel->setContentSize(engine::Size(0.65f * win.width, 0.6f * win.height));
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    guide->addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Scale9Sprite* bar = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_TITLE_POPUP_PNG);
    bar->setContentSize(engine::Size(ps.width, 80.f));
    bar->setPosition(ps.width / 2.f, ps.height - 40.f);
    panel->addChild(bar);
    engine::Label* title = engine::Label::createWithTTF(text("txt_guide"), kFont, 40.f);
    title->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    title->setPosition(ps.width / 2.f, 80.f * 0.45f);
    bar->addChild(title);
    engine::Scale9Sprite* inner = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    inner->setContentSize(engine::Size(ps.width - 30.f, ps.height - 120.f));
    // The dark area reaches from 20 above the panel's bottom to 100 below its top. The title bar
    // takes the top 80, which leaves a gap of 20 between them.
    inner->setPosition(ps.width / 2.f, (ps.height - 120.f) / 2.f + 20.f);
    panel->addChild(inner);
    engine::Label* note = engine::Label::createWithTTF(text("txt_note_guide_dt"), kFont, 27.f);
    note->setAlignment(engine::TextHAlignment::LEFT);
    note->setMaxLineWidth(0.95f * inner->getContentSize().width);
    note->setPosition(inner->getContentSize().width / 2.f, inner->getContentSize().height / 2.f);
    inner->addChild(note);
    engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    // Only the offset from the corner uses this size; the popup's own close button is preferred as
    // the measure if there is one.
    const engine::Size cs = btnClose != nullptr ? btnClose->getContentSize() : close->getContentSize();
    close->setPosition(engine::Vec2(ps.width - 0.2f * cs.width, ps.height - 0.2f * cs.height));
    close->setName("dtGuideClose");
    close->addClickEventListener([this](engine::Ref*) {
        click();
        if (nodeGuide != nullptr) nodeGuide->setVisible(false);
    });
    panel->addChild(close);
}

// Switches the list to the tapped tab; initView calls it too, to open the first one. The tag picks
// both the list's content and what the bar above it shows: provider buttons for 0, nothing for 1,
// column titles for 2.
void DTView::onClickTab(engine::Ref* sender) {
    auto* tab = dynamic_cast<engine::ui::Button*>(sender);
    click();
    // A tap on the current tab does no more than play the sound. After the history currentTab is
    // -1, so any tab, even the one shown before it, loads again.
    if (tab == nullptr || tab->getTag() == currentTab) return;
    currentTab = tab->getTag();
    for (engine::ui::Button* b : listButtonTab)
        if (b != nullptr)
            showNormalPicture(b, b == tab ? res::IMG_POPUPS_BASE_BTN_GREEN_PNG : res::IMG_POPUPS_BASE_BTN_BLUE_PNG);
    auto showTelco = [this](bool v) {
        for (engine::ui::Button* b : listButtonTelco)
            if (b != nullptr) b->setVisible(v);
    };
    auto showTitles = [this](bool v) {
        // Titles are made here at the first need, so a player who never opens the merchant tab
        // does not pay for them.
        if (v) initTitles();
        for (engine::Label* l : listLabelTitle)
            if (l != nullptr) l->setVisible(v);
    };
    if (currentTab == 0) {
        showTelco(true);
        showTitles(false);
        updateListDT(0);
    } else if (currentTab == 1) {
        showTelco(false);
        showTitles(false);
        updateListDT(4);
    } else if (currentTab == 2) {
        showTelco(false);
        showTitles(true);
        reloadListViewAgency();
    }
}

// Refills the list with the items that the given provider offers and marks its button as active.
// Provider 4 has no button in the bar, so for it every bar button gets the normal picture.
void DTView::updateListDT(int prov) {
    if (prov < 0 || prov >= WalletRules::kProviders || listViewDT == nullptr) return;
    for (size_t j = 0; j < listButtonTelco.size(); ++j)
        if (listButtonTelco[j] != nullptr)
            showNormalPicture(listButtonTelco[j], telcoOfButton[j] == prov ? res::IMG_POPUPS_SHOP_TAB_ACTIVE_PNG
                                                                            : res::IMG_POPUPS_SHOP_TAB_NORMAL_PNG);
    listViewDT->removeAllItems();
    float delay = 0.f;
    const float width = listViewDT->getContentSize().width;
    const std::vector<DTData>& items = config()->listDTData;
    for (size_t idx = 0; idx < items.size(); ++idx) {
        const DTData& item = items[idx];
        // An item may carry fewer flags than there are providers; a missing flag counts as not
        // offered. The size is tested first, so the flag is not read past the end.
        if (static_cast<size_t>(prov) >= item.prov.size() || !item.prov[static_cast<size_t>(prov)]) continue;
        engine::Node* picture = providerPicture(prov, item.m);
        // The row is 30 higher than the picture and the background 10 lower than the row, which
        // leaves 10 above and below the picture and 10 between neighbouring backgrounds.
        const float rowHeight = picture->getContentSize().height + 30.f;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(width, rowHeight));
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_DT_BGITEMCASHOUT_PNG);
        const engine::Size bs(width - 20.f, rowHeight - 10.f);
        bg->setContentSize(bs);
        bg->setPosition(width / 2.f, rowHeight / 2.f);
        row->addChild(bg);
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setPosition(0.12f * bs.width, bs.height / 2.f);
        bg->addChild(picture);
        engine::Label* price = engine::Label::createWithTTF(StringUtil::formatNumber(item.ag, 3), kFont, 40.f);
        price->setColor(engine::Color3B(0, 120, 255));
        price->setPosition(bs.width / 2.f, bs.height / 2.f);
        bg->addChild(price);
        engine::ui::Button* exchange = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, 0.2f * bs.width, text("show_lb_confirm"));
        exchange->setPosition(engine::Vec2(0.85f * bs.width, bs.height / 2.f));
        exchange->setName("dtExchange");
        // The row keeps the item it shows: the shared list may be replaced meanwhile.
        exchange->addClickEventListener([this, item, prov](engine::Ref*) { onExchange(item, prov); });
        bg->addChild(exchange);
        // Rows appear one after another: the third waits 0.3 s and is full size at 0.4 s. The
        // background is scaled and not the row, so the row keeps the size the list lays out by.
        delay += 0.1f;
        bg->setScale(0.f);
        bg->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f)));
        listViewDT->pushBackCustomItem(row);
    }
}

// Checks the balance, asks for confirmation and then either sends the request or opens the id
// input. A balance equal to the price is enough.
void DTView::onExchange(const DTData& item, int prov) {
    if (user()->ag < item.ag) {
        GameUIManager::getInstance()->showConfirmDialog(text("txt_ko_du_ag"), false);
        return;
    }
    // The popup may be closed while the dialog is still open; the tree pointer is then null and
    // the answer does nothing. The item is captured by value for the same delay.
    engine::TreePtr<DTView> held(this);
    confirmAction([held, item, prov] {
        if (held == nullptr) return;
        // Requests count providers from 1, so 0 to 3 go out as 1 to 4. Provider 4 sends nothing
        // yet; it needs an id first and goes out as 5 from onConfirmClick.
        if (prov >= 0 && prov <= 3) SocketSend::sendDT(item.m, prov + 1);
        else if (prov == 4) held->showPopupInputId(item);
    });
}

void DTView::showPopupInputId(const DTData& item) {
    // An input that is still open is removed first, so two never lie on top of each other.
    if (nodeInputId != nullptr) nodeInputId->removeFromParent();
    // Kept in a member because the OK button's handler receives no item; onConfirmClick sends this
    // amount.
    inputCash = item.m;
    const engine::Size frame = bgPopup->getContentSize();
    const engine::Size win = window();
    engine::ui::Button* overlay = engine::ui::Button::create(res::IMG_BKG_BLACK_PNG);
    overlay->setScale9Enabled(true);
    overlay->setContentSize(win);
    overlay->setPosition(engine::Vec2(frame.width / 2.f, frame.height / 2.f));
    overlay->setName("dtInputId");
    bgPopup->addChild(overlay, 60);
    nodeInputId = overlay;
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_PNG);
    panel->setContentSize(engine::Size(0.65f * win.width, 0.65f * win.height));
    panel->setPosition(win.width / 2.f, win.height / 2.f);
    overlay->addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Scale9Sprite* inner = engine::Scale9Sprite::create(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
    const engine::Size is(0.95f * ps.width, 0.85f * ps.height);
    inner->setContentSize(is);
    // The dark area takes 85 percent of the panel's height and starts 20 above its bottom, which
    // leaves the top for the title.
    inner->setPosition(ps.width / 2.f, is.height / 2.f + 20.f);
    panel->addChild(inner);
    engine::Label* title = engine::Label::createWithTTF(text("txt_maketrans"), kFont, 30.f);
    title->setPosition(ps.width / 2.f, ps.height - 30.f);
    panel->addChild(title);
    // Here and in `box`, y is a share of the dark area's height measured from the bottom, so 0.9
    // is near the top.
    auto caption = [&](const char* key, float y) {
        engine::Label* l = engine::Label::createWithTTF(text(key), kFont, 30.f);
        l->setPosition(is.width / 2.f, y * is.height);
        inner->addChild(l);
    };
    // Both boxes are made alike, so the two entries obey the same input limits and can be compared
    // as they stand.
    auto box = [&](const char* placeholder, float y, const char* name) {
        engine::ui::EditBox* e =
            engine::ui::EditBox::create(engine::Size(0.6f * is.width, 80.f), res::IMG_POPUPS_DT_BGITEMCASHOUT_PNG);
        e->setFontColor(engine::Color3B::BLACK);
        e->setFontSize(30.f);
        e->setPlaceholderFontSize(30.f);
        e->setPlaceHolder(text(placeholder));
        e->setMaxLength(200);
        e->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
        e->setInputFlag(engine::ui::EditBox::InputFlag::SENSITIVE);
        e->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
        e->setPosition(engine::Vec2(is.width / 2.f, y * is.height));
        e->setName(name);
        inner->addChild(e);
        return e;
    };
    caption("txt_enterWave", 0.9f);
    editId = box("enter_id", 0.75f, "dtEditId");
    caption("txt_confWave", 0.6f);
    editReId = box("txt_reID", 0.45f, "dtEditReId");
    const std::string last = engine::KeyValueStore::getInstance()->getStringForKey("lastWaveIdCO", "");
    // Fills in the first box alone. The second stays empty, so a remembered id still has to be
    // typed once before it is accepted.
    if (!last.empty()) editId->setText(last);
    engine::ui::Button* ok = captioned(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, 250.f, text("txt_ok"));
    ok->setPosition(engine::Vec2(is.width / 2.f, ok->getContentSize().height / 2.f + 10.f));
    ok->setName("dtInputOk");
    ok->addClickEventListener([this](engine::Ref* s) { onConfirmClick(s); });
    inner->addChild(ok);
    engine::ui::Button* close = engine::ui::Button::create(res::IMG_POPUPS_BASE_BTN_CLOSE_PNG);
    const engine::Size cs = close->getContentSize();
    close->setPosition(engine::Vec2(ps.width - 0.3f * cs.width, ps.height - 0.3f * cs.height));
    close->setName("dtInputClose");
    // Closing drops the input without sending anything; the amount in inputCash is overwritten
    // when the input opens again.
    close->addClickEventListener([this](engine::Ref*) {
        SoundManager::playSFX(res::SOUNDS_CLOSE_POPUP_MP3.c_str());
        if (nodeInputId != nullptr) nodeInputId->removeFromParent();
        nodeInputId = nullptr;
    });
    panel->addChild(close);
    // Only the panel grows; the overlay behind it has its full size at once and covers the list
    // during the animation.
    panel->setScale(0.f);
    panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.f)));
}

void DTView::onConfirmClick(engine::Ref*) {
    click();
    // Cleared first, so that after a failed check no id from an earlier request remains.
    waveId = "";
    if (editId == nullptr || editReId == nullptr) return;
    // The ids are handled as text, never as numbers, so leading zeros are kept and count in the
    // comparison.
    const std::string first = editId->getText();
    const std::string second = editReId->getText();
    // Both failed checks return with the input still open, so the player can correct what was
    // typed.
    if (first.empty() || second.empty()) {
        GameUIManager::getInstance()->showConfirmDialog(text("txt_WavenotEm"), false);
        return;
    }
    if (first != second) {
        GameUIManager::getInstance()->showConfirmDialog(text("txt_WavenotSame"), false);
        return;
    }
    waveId = first;
    // 5 is provider 4 counted from 1, as in onExchange. The amount is the one stored when the
    // input was opened.
    SocketSend::sendDTConfirm(inputCash, waveId, 5);
    // Removes the overlay together with both edit boxes; their texts have been copied by now.
    if (nodeInputId != nullptr) nodeInputId->removeFromParent();
    nodeInputId = nullptr;
    // Must follow the assignment of waveId, which is the value stored. showPopupInputId reads it
    // back under the same key.
    saveLastWaveID();
}

void DTView::saveLastWaveID() {
    UiCallLog::record("DTView::saveLastWaveID()");
    engine::KeyValueStore::getInstance()->setStringForKey("lastWaveIdCO", waveId);
}

// Replaces the list's content with the requests held in the config. It does nothing if the history
// is already showing, and it hides the provider buttons and column titles, which do not fit these
// rows.
void DTView::onHistory() {
    UiCallLog::record("DTView::onHistory(" + std::to_string(currentTab) + ")");
    if (currentTab == -1 || listViewDT == nullptr) return;
    for (engine::ui::Button* b : listButtonTelco)
        if (b != nullptr) b->setVisible(false);
    for (engine::Label* l : listLabelTitle)
        if (l != nullptr) l->setVisible(false);
    listViewDT->removeAllItems();
    // The config holds pointers; the records are copied, and null entries skipped, so the rows do
    // not depend on those objects afterwards.
    std::vector<HistoryDT> rows;
    for (const HistoryDT* row : config()->listHistoryDT)
        if (row != nullptr) rows.push_back(*row);
    reloadHistory(rows);
    // Marks the list as history: the history button stops sending requests and a tap on any tab
    // reloads.
    currentTab = -1;
}

// Adds rows without clearing the list first; onHistory does that before the call.
void DTView::reloadHistory(std::vector<HistoryDT> rows) {
    if (listViewDT == nullptr) return;
    const float width = listViewDT->getContentSize().width;
    float delay = 0.f;
    for (const HistoryDT& record : rows) {
        const int prov = WalletRules::providerOfTelco(record.tecol);
        // A row of an unknown provider shows a plain box in place of the picture.
        const long long cash = static_cast<long long>(record.cashValue >= -9.0e18f && record.cashValue <= 9.0e18f
                                                          ? record.cashValue
                                                          : 0.f);
        // The cash value is a float, and a cast outside the range of long long is undefined.
        // Values beyond 9.0e18 either way are therefore shown as 0, and so is NaN, which fails
        // both comparisons.
        engine::Node* picture = providerPicture(prov, cash);
        const float rowHeight = picture->getContentSize().height + 30.f;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(width, rowHeight));
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_DT_BGITEMCASHOUT_PNG);
        const engine::Size bs(width - 20.f, rowHeight - 10.f);
        bg->setContentSize(bs);
        bg->setPosition(width / 2.f, rowHeight / 2.f);
        row->addChild(bg);
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setPosition(0.6f * picture->getContentSize().width, bs.height / 2.f);
        bg->addChild(picture);
        engine::Label* chips = engine::Label::createWithTTF(StringUtil::formatNumber(record.chip, 3), kFont, 40.f);
        chips->setColor(engine::Color3B(0, 120, 255));
        chips->setPosition(0.33f * bs.width, 0.45f * bs.height);
        bg->addChild(chips);
        // The rules turn status and provider into a text key, a colour and three flags; the code
        // below only displays them, so a new status belongs in the rules.
        const WalletRules::RequestState state = WalletRules::requestState(record.status, record.tecol);
        engine::Node* plateNode =
            WalletPictures::fitted(res::IMG_POPUPS_DT_BGSTTCASHOUT_PNG, engine::Size(0.2f * width, bs.height - 20.f));
        plateNode->setPosition(0.55f * width, bs.height / 2.f);
        bg->addChild(plateNode);
        // An empty key gives an empty label without a text lookup. The label is made even so, and
        // keeps its name.
        engine::Label* status =
            engine::Label::createWithTTF(state.textKey.empty() ? "" : text(state.textKey.c_str()), kFont, 30.f);
        status->setColor(engine::Color3B(state.r, state.g, state.b));
        status->setPosition(plateNode->getContentSize().width / 2.f, plateNode->getContentSize().height / 2.f);
        status->setName("dtStatus");
        plateNode->addChild(status);
        // Makes one action button, hidden until the caller sets its visibility from the state.
        // kind is 0 for cancel, 1 for taking the card and 2 for buying chips.
        auto action = [&](const std::string& image, const char* key, const char* name, float x, int kind) {
            engine::ui::Button* b = captioned(image, 150.f, text(key));
            b->setScale(0.9f);
            b->setPosition(engine::Vec2(x, 0.55f * bs.height));
            b->setName(name);
            b->setVisible(false);
            // Record and kind are captured by value, since the button and its dialog outlive this
            // loop and the vector of rows.
            b->addClickEventListener([record, kind](engine::Ref*) {
                click();
                confirmAction([record, kind] {
                    // Cancelling sends the record's status and id. The other two send the cash
                    // value and id with a code: 4 for the card, 5 for chips.
                    if (kind == 0) SocketSend::sendRejectCashout(record.status, record.id);
                    else SocketSend::sendRejectItem(record.cashValue, record.id, kind == 1 ? 4 : 5);
                });
            });
            bg->addChild(b);
            return b;
        };
        // Cancel and buy chip share this position and would cover each other if a state set both
        // flags; the card button sits 150 to the left.
        const float cancelX = bs.width - 90.f;
        action(res::IMG_POPUPS_BASE_BTN_ORANGE_PNG, "txt_cancel", "dtCancel", cancelX, 0)->setVisible(state.cancel);
        action(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, "txt_get_card", "dtGetCard", cancelX - 150.f, 1)
            ->setVisible(state.getCard);
        action(res::IMG_POPUPS_BASE_BTN_GREEN_PNG, "txt_buy_chip", "dtBuyChip", cancelX, 2)->setVisible(state.buyChip);
        // The record's time is in milliseconds and the C library wants whole seconds: 90500
        // becomes 90.
        const std::time_t seconds = static_cast<std::time_t>(record.time / 1000);
        std::tm parts{};
        // Starts empty, so a time that cannot be converted shows no date. A formatted date such as
        // 01-02-2020 10:20:30 has 19 characters and fits easily.
        char date[80] = "";
        // Shows the time in the device's own time zone. localtime_r writes into `parts` and does
        // not use the C library's shared buffer.
        if (localtime_r(&seconds, &parts) != nullptr) std::strftime(date, sizeof date, "%d-%m-%Y %H:%M:%S", &parts);
        engine::Label* when = engine::Label::createWithTTF(date, kFont, 22.f);
        when->setColor(engine::Color3B(0, 120, 255));
        // Anchored at its right edge, so the date ends 25 from the border whatever its width.
        when->setAnchorPoint(engine::Vec2(1.f, 0.5f));
        when->setPosition(bs.width - 25.f, 20.f);
        bg->addChild(when);
        listViewDT->pushBackCustomItem(row);
        delay += 0.1f;
        bg->setScale(0.f);
        bg->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f)));
    }
}

// Fills the list with one row per merchant from the config. Rows have a fixed height of 90, as
// there is no picture to measure.
void DTView::reloadListViewAgency() {
    if (listViewDT == nullptr) return;
    listViewDT->removeAllItems();
    const float width = listViewDT->getContentSize().width;
    // Read once for the whole list, so every row has the same layout.
    const bool withMessage = config()->is_bl_fb;
    float delay = 0.f;
    for (const DTInfoA& agent : config()->listDTInfoA) {
        delay += 0.1f;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(width, 90.f));
        engine::Scale9Sprite* bg = engine::Scale9Sprite::create(res::IMG_POPUPS_DT_BGITEMCASHOUT_PNG);
        const engine::Size bs(width - 10.f, 85.f);
        bg->setContentSize(bs);
        bg->setPosition(width / 2.f, 45.f);
        row->addChild(bg);
        // Places a value at a share of the row's width and returns the label, so the name can be
        // shortened after it is made.
        auto label = [&](const std::string& value, float x) {
            engine::Label* l = engine::Label::createWithTTF(value, kFont, 30.f);
            l->setColor(engine::Color3B::BLACK);
            l->setPosition(bs.width * x, bs.height * 0.45f);
            bg->addChild(l);
            return l;
        };
        label(agent.id, 0.1f);
        // The name's limit is a fifth of the row: centred at 0.34 it may reach from 0.24 to 0.44,
        // short of the phone number centred at 0.57.
        StringUtil::cutLabel(label(agent.name, 0.34f), 0.2f * bs.width);
        label(agent.tel, 0.57f);
        // The handlers keep their own copy of the merchant, because the config's list may be
        // replaced while the row is on screen.
        const DTInfoA copy = agent;
        engine::ui::Button* message = engine::ui::Button::create("img/popups/shop/btn_mess.png");
        message->setPosition(engine::Vec2(0.78f * bs.width, bs.height / 2.f));
        message->setName("agentMessage");
        // The button is built in either case and merely hidden when messages are off.
        message->setVisible(withMessage);
        message->addClickEventListener([copy](engine::Ref*) {
            click();
            // A merchant without a link gets the click sound and nothing else; an empty phone
            // number is treated the same way below.
            if (!copy.msg_fb.empty()) LinkRule::openOutside(copy.msg_fb, "agent link");
        });
        bg->addChild(message);
        engine::ui::Button* call = engine::ui::Button::create("img/popups/shop/btn_call.png");
        // With the message button hidden, the call button moves from 0.92 to 0.85 of the width to
        // use the free space.
        call->setPosition(engine::Vec2((withMessage ? 0.92f : 0.85f) * bs.width, bs.height / 2.f));
        call->setName("agentCall");
        call->addClickEventListener([copy](engine::Ref*) {
            click();
            if (!copy.tel.empty()) V2Utils::onCall(copy.tel);
        });
        bg->addChild(call);
        bg->setScale(0.f);
        bg->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(0.1f, 1.f)));
        listViewDT->pushBackCustomItem(row);
    }
}
