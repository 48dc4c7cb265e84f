// The Show table screen: construction, the join notice and the helpers of
// every part of the game.
#include "games/show/ShowView.h"

#include <algorithm>
#include <string>

#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/show/NodeBet.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/SlotItems.h"
#include "table/rules/MoneyMath.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

template <typename T>
void hide(T* node) {
    if (node != nullptr) node->setVisible(false);
}

}  // namespace

// A failed init is deleted directly because the view isn't in the autorelease pool yet. initView
// must follow init, since it also moves widgets the base class holds, such as potPanel.
ShowView* ShowView::create() {
    auto* view = new ShowView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    view->initView();
    return view;
}

// Runs for every destroyed screen, including one that create deletes after a failed init.
ShowView::~ShowView() { SocketSend::getInfoKet(); }

// Builds the whole table in one pass, with positions taken from the window size or from the seat
// points. A picture that fails to load leaves a null entry in its list rather than a gap, so an
// index keeps meaning the same slot; users of the lists must test for null.
void ShowView::initView() {
    const engine::Size win = window();
    const float w = win.width;
    const float h = win.height;
    const std::vector<engine::Vec2> seats = getViewPos();
    setAnimationWinLose(seats);

    // The dealer picture and its animation.
    if (engine::Sprite* girl = engine::Sprite::create("img/game/girl.png")) {
        girl->setPosition(engine::Vec2(0.5f * w, 0.9f * h));
        girl->setVisible(false);
        addChild(girl);
        dealerSprite = girl;
    }
    const engine::Vec2 dealerAt(0.5f * w, 0.9f * h);
    if (engine::SkeletonAnimation* dealer = engine::SkeletonAnimation::createWithJsonFile(
            "animation/dealer/skeleton.json", "animation/dealer/skeleton.atlas", 1.f)) {
        dealer->setPosition(dealerAt);
        addChild(dealer);
        dealer->setAnimation(0, "stay", true);
        dealer->setScale(0.8f);
        // Both members point at the same node: the tip message plays its animation through
        // animDealer, while dealerAnim is the inherited pointer.
        animDealer = dealer;
        dealerAnim = dealer;
    }

    if (engine::ui::Button* tip = engine::ui::Button::create("img/game/icon_tip.png")) {
        tip->setName("show.tip");
        tip->setPosition(engine::Vec2(0.42f * w, 0.93f * h));
        addChild(tip);
        tip->setScale(0.9f);
        // The turn takes a thousandth of a second, so the button appears tilted from the start.
        tip->runAction(engine::RotateTo::create(0.001f, -69.f));
        // A click only sends the request. The dealer's tip animation starts when the tip message
        // arrives.
        tip->addClickEventListener([](engine::Ref*) {
            SocketSend::sendTipDealer();
            SoundManager::playSFX("sounds/click.mp3");
        });
        btnTip = tip;
    }

    // Only these two lists are emptied. The others are appended to, so initView must run once per
    // screen or their indices would no longer match the slots.
    listBoxBet.clear();
    listAnimReady.clear();
    for (int i = 0; i < kSlots; ++i) {
        // If fewer than five seat points exist, the remaining slots fall back to the origin
        // instead of reading past the end.
        const engine::Vec2 P = i < static_cast<int>(seats.size()) ? seats[static_cast<size_t>(i)] : engine::Vec2::ZERO;
        // Slots 0 to 2 carry their items to the right of the seat, slots 3 and 4 to the left. Slot
        // 0 has its bet box above the seat point and the others below: slot 0 gets P + (170, 120)
        // and slot 3 gets P + (-170, -80).
        const bool left = i <= 2;
        const float side = left ? 1.f : -1.f;
        const float dy = i == 0 ? 120.f : -80.f;
        BoxBetMoney* box = BoxBetMoney::create();
        if (box != nullptr) {
            box->setPosition(P + engine::Vec2(170.f * side, dy));
            box->setValue(0);
            addChild(box, 100);
        }
        listBoxBet.emplace_back(box);

        engine::Scale9Sprite* mark = engine::Scale9Sprite::create("img/game/show/ic_call.png");
        if (mark != nullptr) {
            // The icon stands 65 to the left of the bet box on both sides, which is why the
            // offsets aren't mirrored: 170 - 65 = 105 and -170 - 65 = -235.
            mark->setPosition(P + engine::Vec2(left ? 105.f : -235.f, dy));
            mark->setVisible(false);
            addChild(mark, 100);
        }
        listIconState.emplace_back(mark);

        engine::Sprite* dealerMark = engine::Sprite::create("img/game/icon_dealer.png");
        if (dealerMark != nullptr) {
            dealerMark->setPosition(P + engine::Vec2(55.f * side, 70.f));
            dealerMark->setVisible(false);
            addChild(dealerMark, 0);
        }
        listIconDealer.emplace_back(dealerMark);

        engine::Scale9Sprite* ribbon = engine::Scale9Sprite::create("img/game/pokdeng/ribbon.png");
        engine::Label* type = engine::Label::createWithTTF("Three Of Kind", kFont, 30);
        if (ribbon != nullptr) {
            const engine::Size image = ribbon->getContentSize();
            ribbon->setContentSize(engine::Size(1.3f * image.width, 1.32f * image.height));
            ribbon->setPosition(P + (i == 0 ? engine::Vec2(230.f, -35.f) : engine::Vec2(200.f * side, -25.f)));
            ribbon->setName("show.handType" + std::to_string(i));
            ribbon->setVisible(false);
            // Drawn above the cards at 50 and the chips at 110, so the hand type stays readable
            // over them.
            addChild(ribbon, 250);
            if (type != nullptr) {
                type->setColor(engine::Color3B(0, 255, 35));
                // The size is read again after the stretch; the original picture size would put
                // the text off centre. As a child of the ribbon, the text shows and hides with it.
                type->setPosition(
                    engine::Vec2(ribbon->getContentSize().width / 2.f, ribbon->getContentSize().height / 2.f));
                ribbon->addChild(type);
            }
        }
        listBgTypeCard.emplace_back(ribbon);
        // Without a ribbon the label never joins the tree, so null is stored instead of a pointer
        // to it.
        listLbTypeCard.emplace_back(ribbon != nullptr ? type : nullptr);

        // Slot 0 gets no ready animation, so listAnimReady has four entries and slot i is found at
        // i - 1.
        if (i >= 1) {
            const float x = left ? 0.364f * w : 0.636f * w;
            // Slots 2 and 3 form the upper row. At a height of 720 they stand at 122.4 + 350 =
            // 472.4, and slots 1 and 4 at 350.
            const float y = (i == 2 || i == 3) ? 0.17f * h + 350.f : 350.f;
            engine::SkeletonAnimation* ready = engine::SkeletonAnimation::createWithJsonFile(
                "img/game/show/ready/slap.json", "img/game/show/ready/slap.atlas", 1.f);
            if (ready != nullptr) {
                ready->setPosition(engine::Vec2(x, y));
                ready->setAnimation(0, "waiting", true);
                ready->setVisible(false);
                addChild(ready, 0);
            }
            listAnimReady.emplace_back(ready);
        }

        // Five places, 125 apart and centred on the window: at a width of 1280 their x values are
        // 390, 515, 640, 765 and 890.
        const engine::Vec2 odd(0.5f * w + static_cast<float>(i - 2) * 125.f, 0.61f * h);
        listPosChipReturnOdd.push_back(odd);
        engine::Label* oddLabel = engine::Label::createWithTTF("124,56K", kFont, 30);
        if (oddLabel != nullptr) {
            oddLabel->setColor(engine::Color3B(255, 255, 0));
            oddLabel->setPosition(odd - engine::Vec2(0.f, 60.f));
            oddLabel->setVisible(false);
            addChild(oddLabel, 111);
        }
        listLbChipReturnOdd.emplace_back(oddLabel);
        // The even places lie in the gaps between the odd ones, 70 to the right of each, so there
        // are only four: 460, 585, 710 and 835 at a width of 1280.
        if (i < 4) {
            const engine::Vec2 even = odd + engine::Vec2(70.f, 0.f);
            listPosChipReturnEven.push_back(even);
            engine::Label* evenLabel = engine::Label::createWithTTF("124,56K", kFont, 30);
            if (evenLabel != nullptr) {
                evenLabel->setColor(engine::Color3B(255, 255, 0));
                evenLabel->setPosition(even - engine::Vec2(0.f, 60.f));
                evenLabel->setVisible(false);
                // One layer above the chip node at 110, so the amount isn't covered by the chips.
                addChild(evenLabel, 111);
            }
            listLbChipReturnEven.emplace_back(evenLabel);
        }
    }

    if (ChatHistory* chat = ChatHistory::create()) {
        addChild(chat, 299);
        chatHistory = chat;
    }
    setPot(0);
    if (potPanel != nullptr) {
        potPanel->setPosition(engine::Vec2(potPanel->getPositionX(), 0.73f * h));
        // The layout width is 1280, so a window 1920 wide shows the pot at 1.5 times its size.
        potPanel->setScale(w / 1280.f);
    }
    if (btnQuickChat != nullptr && btnShare != nullptr)
        btnQuickChat->setPosition(engine::Vec2(btnQuickChat->getPositionX() - 10.f, btnShare->getPositionY()));

    if (NodeBet* panel = NodeBet::create()) {
        panel->setPosition(engine::Vec2(0.f, 0.09f * h));
        // Just above the chat at 299, so the betting panel stays on top where they overlap.
        addChild(panel, 300);
        nodeBet = panel;
    }
    // Each pair holds the address of a member and its layer, so the loop fills the members
    // themselves. Cards lie below the bet boxes at 100, chips and swap controls above them.
    for (auto [member, z] : {std::pair{&nodeCard, 50}, std::pair{&nodeChip, 110}, std::pair{&nodeSwap, 250}}) {
        engine::Node* node = engine::Node::create();
        addChild(node, z);
        *member = node;
    }
    if (autoExitIcon != nullptr) autoExitIcon->setPosition(autoExitIcon->getPosition() - engine::Vec2(0.f, 45.f));
    engine::Node* noti = engine::Node::create();
    noti->setName("show.notiJoin");
    addChild(noti, 1300);
    nodeNotiJoin = noti;
    // The notice reads the stake when it is built, so it shows the value held one second from now
    // and not the one at construction.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                       engine::CallFunc::create([this] { show_noti_join(); })));
}

void ShowView::show_noti_join() {
    engine::Node* holder = nodeNotiJoin;
    // The notice is built once per screen. Closing it only hides the holder and leaves its
    // children, so a later call stops here.
    if (holder == nullptr || !holder->getChildren().empty()) return;
    const engine::Size win = window();
    const engine::Vec2 centre(win.width / 2.f, win.height / 2.f);
    if (engine::Scale9Sprite* shade = engine::Scale9Sprite::create("img/bkg_black.png")) {
        shade->setContentSize(win);
        shade->setPosition(centre);
        holder->addChild(shade);
    }
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("img/popups/base/bkg_popup_dark.png");
    if (panel == nullptr) return;
    panel->setContentSize(engine::Size(0.5f * win.width, 0.4f * win.height));
    panel->setPosition(centre);
    holder->addChild(panel);
    const engine::Size ps = panel->getContentSize();
    User* me = GamePlayManager::getInstance()->user;
    // The amount shown is 200 times the stake, limited to the user's money: a stake of 100 gives
    // 20000, or 15000 for a user who has 15000. The product saturates, so a huge stake can't wrap
    // to a negative amount.
    const long long buyIn = std::min<long long>(money::mulSaturated(stake, 200), me->ag);
    const std::string notice =
        fmt("txt_noti_join_show", {me->username, StringUtil::formatNumber(stake), StringUtil::formatNumber(buyIn)});
    if (engine::Label* t = engine::Label::createWithTTF(notice, kFont, 30)) {
        t->setName("show.notiText");
        t->setAlignment(engine::TextHAlignment::CENTER);
        t->setMaxLineWidth(0.8f * ps.width);
        t->setPosition(engine::Vec2(ps.width / 2.f, ps.height / 2.f + 30.f));
        panel->addChild(t);
    }
    if (engine::ui::Button* ok = engine::ui::Button::create("img/popups/base/btn_blue_dark.png")) {
        ok->setName("show.notiOk");
        ok->setScale9Enabled(true);
        // The width follows the window, 270 at 1920, while the height stays that of the picture.
        ok->setContentSize(engine::Size(180.f * win.width / 1280.f, ok->getContentSize().height));
        // The lower edge comes out at -40, so the button hangs over the bottom of the panel.
        ok->setPosition(engine::Vec2(ps.width / 2.f, ok->getContentSize().height / 2.f - 40.f));
        if (engine::Label* t = engine::Label::createWithTTF(text("ok"), kFont, 30)) {
            t->setPosition(engine::Vec2(ok->getContentSize().width / 2.f, ok->getContentSize().height / 2.f));
            ok->addChild(t);
        }
        ok->addClickEventListener([this](engine::Ref*) { hide(nodeNotiJoin.get()); });
        panel->addChild(ok);
    }
    // The notice closes by itself after 5 s. If the button was pressed earlier, this hides an
    // already hidden holder, which changes nothing.
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(5.f),
                                              engine::CallFunc::create([this] { hide(nodeNotiJoin.get()); })));
}

// A null seat gives -1 without a log line. Callers must test for -1 before they index a per-seat
// list.
int ShowView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("show seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

void ShowView::clearSeatPlace(Player* newcomer) {
    slotitems::clear(slotOf(newcomer), listBoxBet, listBgTypeCard, listLbTypeCard, listIconState);
}

// Uses getIndexOf, while slotOf uses getDynamicIndexOf; the index taken here must not be used for
// the per-slot lists.
engine::Vec2 ShowView::seatPoint(Player* seat) const { return getPosDynamic(getViewPos(), getIndexOf(seat)); }

bool ShowView::isLocal(Player* seat) const {
    return seat != nullptr && seat->name == GamePlayManager::getInstance()->user->username;
}

std::string ShowView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string ShowView::fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const {
    return StringUtil::formatValues(text(key), std::vector<StringUtil::FormatArg>(args));
}

// Entry 0 of listLong is the game bet and entry 1 the account money. A short list is first
// extended with zeros, so {500} becomes {500, 0} and a stored bet survives. The seat must not be
// null, and the reference must not be kept across a later resize of the list.
int64_t& ShowView::gameBet(Player* seat) {
    if (seat->listLong.size() < 2) seat->listLong.resize(2, 0);
    return seat->listLong[0];
}

int64_t& ShowView::accountMoney(Player* seat) {
    // The same growth as in gameBet, so either accessor may be called first.
    if (seat->listLong.size() < 2) seat->listLong.resize(2, 0);
    return seat->listLong[1];
}

// The line quotes the stake as it is now, so the message handlers call this after the view has
// handled the table data.
void ShowView::writeJoinLine() {
    if (isShowJoinChat) return;
    if (chatHistory != nullptr) chatHistory->addAleftChat(fmt("vevi2_you_jointable", {static_cast<long long>(stake)}));
    isShowJoinChat = true;
}
