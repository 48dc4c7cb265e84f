// The Binh table screen: layout, the start and arranging countdowns, the
// deal, the opponents' face-down shuffle, the arranging panel and the
// layout of a running round after a snapshot.
#include "games/binh/BinhGameView.h"

#include <algorithm>
#include <string>

#include "core/ConfigLoader.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "games/binh/rules/BinhTableRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/SlotItems.h"
#include "ui/GameUIManager.h"

namespace {

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

engine::SkeletonAnimation* skeleton(const std::string& json, const std::string& atlas) {
    return engine::SkeletonAnimation::createWithJsonFile(json, atlas, 1.f);
}

// Takes null so that callers can pass nodes whose picture failed to load, or the result of at()
// for a slot outside the table, without a check of their own.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

// A slot outside the list, such as the -1 that slotOf returns for a seat with no place, gives null
// instead of an out-of-range read.
template <class T>
T* at(const std::vector<engine::TreePtr<T>>& list, int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= list.size()) return nullptr;
    return list[static_cast<size_t>(slot)].get();
}

// The position arithmetic lives in BinhRules and uses plain points; these two convert at the
// border between the rules and the engine.
engine::Vec2 toVec(BinhPoint p) { return engine::Vec2(p.x, p.y); }
BinhPoint toPoint(engine::Vec2 v) { return BinhPoint{v.x, v.y}; }

engine::ui::Button* panelButton(const char* image, const std::string& name) {
    auto* button = engine::ui::Button::create(image, image, image);
    if (button != nullptr) button->setName(name);
    return button;
}

}  // namespace

// initView runs after init has succeeded, so the nodes it adds have a working parent. A failed
// init deletes the view at once, because it has not been handed to the autorelease pool yet.
BinhGameView* BinhGameView::create() {
    auto* view = new BinhGameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

// The listener's callbacks capture this view, so it must leave the dispatcher before the view is
// gone. The release balances the retain made in initView.
BinhGameView::~BinhGameView() {
    if (touchListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
}

// The order of the steps matters: the card size is measured before any slot is placed, the panel
// exists before its buttons, slots and texts are added to it, and the row texts exist before the
// banner that reads the height of the second one.
void BinhGameView::initView() {
    const engine::Size win = window();
    const float W = win.width;
    const float H = win.height;
    setName("BinhGameView");
    // One centre for each seat slot, in fractions of the window. placeSeatMarks puts the foul and
    // special-hand marks there, while the other marks hang on the seat positions from getViewPos.
    listSeatCenter = {engine::Vec2(0.36f * W, 0.33f * H), engine::Vec2(0.76f * W, 0.48f * H),
                      engine::Vec2(0.36f * W, 0.68f * H), engine::Vec2(0.24f * W, 0.48f * H)};
    // The card size comes from a probe card. getPositionSortCard and the fan positions use it, so
    // it has to be known before the slots below are laid out.
    if (Card* probe = Card::create(1.0f)) cardSize = probe->getContentSize(false);

    // 1-2. The table pictures go; the jackpot counter with its hit area.
    setShown(tableLeft.get(), false);
    setShown(tableRight.get(), false);
    setJackPot(0);
    if (auto* hit = engine::ui::Button::create("img/game/boogyi/btn_jackpot.png")) {
        hit->setName("binh.jackpot");
        hit->setPosition(jackpotPanel ? jackpotPanel->getPosition()
                                      : engine::Vec2(W - hit->getContentSize().width / 2.f - 20.f, H));
        // The button draws nothing at opacity 0 and serves as the tap area over the jackpot
        // counter. Without a jackpot panel it sits at the top right corner of the window.
        hit->setOpacity(0);
        hit->addClickEventListener([](engine::Ref*) {
            SocketSend::sendHistoryJackpot();
            GameUIManager::getInstance()->addPopupJackPot();
        });
        addChild(hit);
        btnJackpot = hit;
    }

    // 3. The start countdown.
    if (auto* panel = engine::Scale9Sprite::create("img/game/maubinh/start_time.png")) {
        panel->setName("binh.startTime");
        panel->setContentSize(engine::Size(0.25f * W, 0.25f * H));
        panel->setPosition(engine::Vec2(0.5f * W, 0.54f * H));
        panel->setVisible(false);
        addChild(panel);
        bgTimeStart = panel;
        const engine::Size size = panel->getContentSize();
        if (engine::Label* title = Util::addButtonName(panel, ConfigLoader::getInstance()->CFS("vevi2_starttime"), 30,
                                                       "fonts/Zawgyi_One.ttf", engine::Color3B::WHITE))
            title->setPositionY(0.75f * size.height);
        auto* digits = engine::Label::createWithTTF("", "fonts/digital.ttf", 70);
        digits->setColor(engine::Color3B::YELLOW);
        digits->setPosition(engine::Vec2(0.5f * size.width, 0.35f * size.height));
        panel->addChild(digits);
        lblTimeStart = digits;
    }

    // 4-5. The arranging panel and its touch layer.
    if (auto* mask = panelButton("img/game/maubinh/black_mask.png", "binh.panel")) {
        mask->setScale9Enabled(true);
        mask->setContentSize(win);
        // With its anchor and position both at zero, the panel's inner coordinates equal the
        // view's. The same slot position therefore fits the slots and borders, which are children
        // of the panel, and the hand cards, which are children of the view.
        mask->setAnchorPoint(engine::Vec2::ZERO);
        mask->setPosition(engine::Vec2::ZERO);
        mask->setVisible(false);
        addChild(mask, 300);
        maskSortLayer = mask;
    }
    auto* touchLayer = engine::Layer::create();
    touchLayer->setName("binh.touchLayer");
    touchLayer->setContentSize(win);
    touchLayer->setAnchorPoint(engine::Vec2::ZERO);
    touchLayer->setVisible(false);
    // One step above the panel at 300. The touch listener is bound to this layer further down, so
    // the layer's place in the scene decides when the panel's touches are offered to it.
    addChild(touchLayer, 301);
    sortLayer = touchLayer;

    // 6. The buttons.
    btnXepBai = panelButton("img/popups/base/btn_blue.png", "binh.autoArrange");
    btnDoiChi = panelButton("img/game/maubinh/change_stack.png", "binh.swapRows");
    btnSoBai = panelButton("img/popups/base/btn_green.png", "binh.submit");
    btnXepLai = panelButton("img/popups/base/btn_blue.png", "binh.rearrange");
    btnDeclare = panelButton("img/popups/base/btn_orange.png", "binh.declare");
    const float buttonHeight = btnXepBai ? btnXepBai->getContentSize().height : 60.f;
    // The row-swap button is left out of this list: it keeps the size of its picture, while these
    // four are stretched to a common width of 220 on a 1280-wide window.
    for (engine::ui::Button* b : {btnXepBai.get(), btnSoBai.get(), btnXepLai.get(), btnDeclare.get()}) {
        if (b == nullptr) continue;
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(220.f / 1280.f * W, buttonHeight));
    }
    const float buttonY = 0.55f * buttonHeight;
    struct Place {
        engine::ui::Button* button;
        engine::Vec2 at;
        const char* caption;
        void (BinhGameView::*click)(engine::Ref*);
    };
    // Submit and rearrange share one place. They take turns: initSortLayer shows submit and hides
    // rearrange, and hideSortLayer does the reverse.
    const Place places[] = {
        {btnXepBai.get(), engine::Vec2(0.5f * W, buttonY), "binh_xepbai", &BinhGameView::onXepBaiClick},
        {btnSoBai.get(), engine::Vec2(0.7f * W, buttonY), "binh_sobai", &BinhGameView::onSoBaiClick},
        {btnDeclare.get(), engine::Vec2(0.9f * W, buttonY), "binh_declare", &BinhGameView::onDeclareClick},
        {btnXepLai.get(), engine::Vec2(0.7f * W, buttonY), "binh_xeplai", &BinhGameView::onXepLaiClick},
        {btnDoiChi.get(), engine::Vec2(0.92f * W, 0.4f * H), nullptr, &BinhGameView::onDoiChiClick},
    };
    for (const Place& p : places) {
        if (p.button == nullptr) continue;
        p.button->setPosition(p.at);
        if (p.caption != nullptr)
            Util::addButtonName(p.button, ConfigLoader::getInstance()->CFS(p.caption), 28, "fonts/Zawgyi_One.ttf",
                                engine::Color3B::WHITE);
        // The handler is copied out of the table because the click callback outlives this local
        // array.
        auto click = p.click;
        p.button->addClickEventListener([this, click](engine::Ref* sender) { (this->*click)(sender); });
        // Rearrange hangs on the view and not on the panel, since it has to be visible while the
        // panel is hidden. A child of the hidden panel would not be drawn.
        if (p.button == btnXepLai.get())
            addChild(p.button, 300);
        else if (maskSortLayer)
            maskSortLayer->addChild(p.button);
    }
    if (btnDeclare) {
        if (engine::SkeletonAnimation* glow =
                skeleton("animation/maubinh/declare/skeleton.json", "animation/maubinh/declare/skeleton.atlas")) {
            const engine::Size size = btnDeclare->getContentSize();
            glow->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
            glow->setAnimation(0, "animation", true);
            btnDeclare->addChild(glow);
        }
    }

    // 7. The arranging clock.
    if (engine::Sprite* clock = engine::Sprite::create("img/game/maubinh/clock.png")) {
        spriteClock = clock;
        // The ring draws the clock sprite as its picture. spriteClock keeps that sprite so that
        // updateBinhTime can colour it directly, while the other tints run on the ring.
        auto* ring = engine::ProgressTimer::create(clock);
        ring->setName("binh.clock");
        ring->setType(engine::ProgressTimer::Type::RADIAL);
        ring->setReverseDirection(true);
        ring->setPosition(engine::Vec2(0.73f * W, 0.8f * H));
        ring->setScale(0.9f);
        ring->setPercentage(100.f);
        ring->setVisible(false);
        addChild(ring, 400);
        progressTimeBinh = ring;
        auto* digits = engine::Label::createWithTTF("", "fonts/digital.ttf", 50);
        const engine::Size size = ring->getContentSize();
        digits->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f));
        ring->addChild(digits);
        lblTimeBinh = digits;
    }

    // 8. The thirteen slots.
    listSortPos.clear();
    listCardSort.clear();
    listBorderCard.clear();
    // The slots are cards at opacity 0 that mark where hand cards go. The slot, border and
    // position lists are filled together, one entry per turn, so index i means the same place in
    // each of them.
    for (int i = 0; i < kHand; ++i) {
        Card* slot = Card::create(1.0f);
        slot->setName("binh.slot" + std::to_string(i));
        slot->setScale(0.95f, false);
        slot->setPosition(getPositionSortCard(i));
        slot->setOpacity(0);
        engine::Sprite* border = engine::Sprite::create("img/game/maubinh/border_card.png");
        if (maskSortLayer) {
            maskSortLayer->addChild(slot);
            if (border != nullptr) maskSortLayer->addChild(border);
        }
        if (border != nullptr) {
            border->setPosition(getPositionSortCard(i) + engine::Vec2(1.f, 1.f));
            border->setVisible(false);
        }
        listSortPos.push_back(slot->getPosition());
        listCardSort.emplace_back(slot);
        // A border that failed to load is stored as null rather than left out, which keeps the
        // later indices in step with the slots.
        listBorderCard.emplace_back(border);
    }

    // 9. Row marks and row texts.
    listIconChi.clear();
    // Pointers to the three label members let one loop create the texts and store each in its own
    // field. The same pattern serves the point labels and the flashes below.
    engine::TreePtr<engine::Label>* rowTexts[] = {&lblChi1, &lblChi2, &lblChi3};
    // The first slots of the rows of three, five and five cards. They have to match the cuts at 3
    // and 8 in splitChi, or the marks would stand beside the wrong rows.
    const int firstSlot[] = {0, 3, 8};
    for (int k = 0; k < 3; ++k) {
        const float cardWidth = cardSize.width;
        const engine::Vec2 mark = getPositionSortCard(firstSlot[k]) - engine::Vec2(0.75f * cardWidth + 20.f, 0.f);
        engine::Sprite* icon = engine::Sprite::create("img/game/maubinh/icon_v.png");
        if (icon != nullptr) {
            icon->setPosition(mark);
            if (maskSortLayer) maskSortLayer->addChild(icon);
        }
        listIconChi.emplace_back(icon);
        auto* text = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 26);
        text->setName("binh.rowText" + std::to_string(k + 1));
        text->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        text->setPosition(engine::Vec2(0.01f * W, mark.y));
        if (maskSortLayer) maskSortLayer->addChild(text);
        *rowTexts[k] = text;
    }

    // 10. My points of the three rows.
    if (auto* panel = engine::Scale9Sprite::create("img/bkg_black.png")) {
        panel->setName("binh.points");
        panel->setContentSize(engine::Size(200.f / 1280.f * W, 220.f / 720.f * H));
        panel->setPosition(engine::Vec2(0.71f * W, 0.25f * H));
        panel->setOpacity(0);
        addChild(panel);
        bgPointChi = panel;
        const engine::Size size = panel->getContentSize();
        engine::TreePtr<engine::Label>* labels[] = {&lblPointChi1, &lblPointChi2, &lblPointChi3};
        const float ys[] = {0.8f, 0.45f, 0.1f};
        for (int k = 0; k < 3; ++k) {
            auto* label = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 25);
            label->setPosition(engine::Vec2(0.5f * size.width, ys[k] * size.height));
            panel->addChild(label, 50);
            *labels[k] = label;
        }
    }

    // 11. The special-hand banner.
    if (engine::Sprite* banner = engine::Sprite::create("img/game/maubinh/text/special/grand_dragon.png")) {
        banner->setScale(1.1f);
        // Takes the height of the second row's text, so the banner lines up with the middle row;
        // half the window height stands in when there is no text.
        banner->setPosition(engine::Vec2(0.12f * W, lblChi2 ? lblChi2->getPosition().y : 0.5f * H));
        banner->setVisible(false);
        if (maskSortLayer) maskSortLayer->addChild(banner);
        spriteSpecial = banner;
    }

    // 12. Per seat slot.
    placeSeatMarks();

    // 13. Skeletons.
    const engine::Vec2 centre(W / 2.f, H / 2.f);
    if ((animStartGame =
             skeleton("animation/maubinh/start_game/batdau.json", "animation/maubinh/start_game/batdau.atlas"))) {
        animStartGame->setPosition(centre);
        addChild(animStartGame.get(), 200);
    }
    if ((animSoBai = skeleton("animation/maubinh/sobai/skeleton.json", "animation/maubinh/sobai/skeleton.atlas"))) {
        animSoBai->setPosition(centre);
        addChild(animSoBai.get(), 200);
    }
    struct Flash {
        engine::TreePtr<engine::SkeletonAnimation>* member;
        const char* folder;
        int slot;
    };
    // The slots are the middle cards of the rows: 1 of 0-2, 5 of 3-7 and 10 of 8-12, so each flash
    // is centred on its row.
    for (const Flash& f : {Flash{&animFlashChi1, "3la_flash", 1}, Flash{&animFlashChi2, "5la_flash", 5},
                           Flash{&animFlashChi3, "5la_flash", 10}}) {
        const std::string base = std::string("animation/maubinh/") + f.folder + "/skeleton";
        engine::SkeletonAnimation* anim = skeleton(base + ".json", base + ".atlas");
        if (anim == nullptr) continue;
        anim->setPosition(getPositionSortCard(f.slot));
        anim->setVisible(false);
        anim->setScale(1.1f);
        // The largest int as the z order keeps a flash above the view's other children, including
        // hand cards raised over the panel.
        addChild(anim, 2147483647);
        *f.member = anim;
    }

    // 14.
    setVisibleSprite();
    SocketSend::sendUpdateJackPot();

    // 15. The panel's touches, enabled only while it is open.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that onTouchBegan accepts is not passed on to the nodes beneath, which is why the
    // listener has to be off while the panel is closed.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    // The extra reference keeps the pointer valid for the enable and disable calls of later
    // rounds; the destructor gives it back.
    listener->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  sortLayer.get());
    // Starts disabled. initSortLayer turns it on, and hideSortLayer and startGame turn it off, so
    // drags reach the hand just while the panel is up.
    listener->setEnabled(false);
    touchListener = listener;
}

void BinhGameView::placeSeatMarks() {
    const engine::Size win = window();
    const std::vector<engine::Vec2> seatsAt = getViewPos();
    // A table with fewer seat positions than slots places the marks of the extra slots at the
    // origin, where they stay hidden until used, instead of reading past the list.
    auto seatAt = [&](int i) {
        return static_cast<size_t>(i) < seatsAt.size() ? seatsAt[static_cast<size_t>(i)] : engine::Vec2::ZERO;
    };
    // Makes a hidden mark on the view. It returns null when the picture is missing, and the
    // callers store that null so that list index i still belongs to seat slot i.
    auto sprite = [this](const char* file, engine::Vec2 at, int z, const std::string& name) {
        engine::Sprite* s = engine::Sprite::create(file);
        if (s == nullptr) return s;
        s->setName(name);
        s->setPosition(at);
        s->setVisible(false);
        addChild(s, z);
        return s;
    };
    for (auto* list : {&listSpriteReady, &listSpriteArranging, &listSpriteChi1, &listSpriteChi2, &listSpriteChi3,
                       &listSpriteLung, &listSpriteSpecial})
        list->clear();
    listBgPoint.clear();
    listLblPoint.clear();
    // A first picture for the row marks. The sprites start hidden, so it is not seen at this
    // stage.
    const char* placeholder = "img/game/maubinh/text/straight_flush_1.png";
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i);
        const engine::Vec2 seat = seatAt(i);
        const engine::Vec2 centre = listSeatCenter[static_cast<size_t>(i)];
        listSpriteReady.emplace_back(
            sprite("img/game/maubinh/text/ready.png", seat + engine::Vec2(0.f, 110.f), 70, "binh.ready" + n));
        listSpriteArranging.emplace_back(
            sprite("img/game/maubinh/text/arranging.png", seat + engine::Vec2(0.f, 110.f), 70, "binh.arranging" + n));
        // The row marks are measured from the first card of each row, 0, 3 and 8, in the seat's
        // fan. The first sits 30 above that card's position and the other two 210 above.
        listSpriteChi1.emplace_back(sprite(placeholder, getPositionThisPlayerCard(0, seat) + engine::Vec2(0.f, 30.f),
                                           200, "binh.rowPic1_" + n));
        listSpriteChi2.emplace_back(sprite(placeholder, getPositionThisPlayerCard(3, seat) + engine::Vec2(0.f, 210.f),
                                           200, "binh.rowPic2_" + n));
        listSpriteChi3.emplace_back(sprite(placeholder, getPositionThisPlayerCard(8, seat) + engine::Vec2(0.f, 210.f),
                                           200, "binh.rowPic3_" + n));
        listSpriteLung.emplace_back(sprite("img/game/maubinh/binh_lung.png", centre, 200, "binh.foul" + n));
        listSpriteSpecial.emplace_back(
            sprite("img/game/maubinh/text/special/grand_dragon.png", centre, 200, "binh.special" + n));
        engine::Scale9Sprite* badge = engine::Scale9Sprite::create("img/game/maubinh/bg_score.png");
        // Stays null when the badge failed to load, because the label would have no parent. Both
        // lists still get an entry, so badge and value share the slot index.
        engine::Label* value = nullptr;
        if (badge != nullptr) {
            badge->setName("binh.total" + n);
            badge->setContentSize(engine::Size(0.11f * win.width, badge->getContentSize().height));
            badge->setPosition(seat - engine::Vec2(0.f, 20.f));
            badge->setVisible(false);
            addChild(badge, 80);
            const engine::Size size = badge->getContentSize();
            auto* title = engine::Label::createWithTTF(ConfigLoader::getInstance()->CFS("binh_total_point"),
                                                       "fonts/Zawgyi_One.ttf", 25);
            title->setColor(engine::Color3B::YELLOW);
            title->setPosition(engine::Vec2(0.33f * size.width, 0.5f * size.height));
            badge->addChild(title);
            value = engine::Label::createWithTTF("", "fonts/Zawgyi_One.ttf", 25);
            value->setName("binh.totalValue" + n);
            value->setPosition(engine::Vec2(0.77f * size.width, 0.5f * size.height));
            badge->addChild(value);
        }
        listBgPoint.emplace_back(badge);
        listLblPoint.emplace_back(value);
    }
}

void BinhGameView::showRule() { GameUIManager::getInstance()->addPopupBinhRule(); }

// Hides what belongs to a later phase of the round. It runs once the buttons, skeletons and point
// panel have been created, since whatever is added later would stay visible.
void BinhGameView::setVisibleSprite() {
    for (engine::Node* n :
         {static_cast<engine::Node*>(btnXepBai.get()), static_cast<engine::Node*>(btnDoiChi.get()),
          static_cast<engine::Node*>(btnSoBai.get()), static_cast<engine::Node*>(btnXepLai.get()),
          static_cast<engine::Node*>(btnDeclare.get()), static_cast<engine::Node*>(animStartGame.get()),
          static_cast<engine::Node*>(animSoBai.get()), static_cast<engine::Node*>(bgPointChi.get())})
        setShown(n, false);
}

// ---- positions ----

engine::Vec2 BinhGameView::getPositionSortCard(int slot) const {
    const engine::Size win = window();
    return toVec(BinhRules::getPositionSortCard(slot, win.width, win.height, cardSize.width, cardSize.height));
}

engine::Vec2 BinhGameView::getPositionThisPlayerCard(int index, engine::Vec2 anchor) const {
    return toVec(BinhRules::getPositionThisPlayerCard(index, toPoint(anchor), cardSize.height));
}

engine::Vec2 BinhGameView::getPositionShowCard(int index, engine::Vec2 anchor) const {
    return toVec(BinhRules::getPositionShowCard(index, toPoint(anchor), cardSize.width, cardSize.height));
}

int BinhGameView::setGocQuay(int index) const { return BinhRules::setGocQuay(index); }

engine::Vec2 BinhGameView::seatAnchor(Player* seat) const { return getPosDynamic(getViewPos(), getIndexOf(seat)); }

// The one place where a player becomes a table slot. A null player or a slot outside 0 to kSlots -
// 1 gives -1, which at() turns into null, so the marks of such a seat are skipped without further
// checks.
int BinhGameView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("binh seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

// The slot's badge, points and result marks go through here when a newcomer takes it. The ready
// and arranging marks are not in this list; initSortLayer and initPlayerCard set those.
void BinhGameView::clearSeatPlace(Player* newcomer) {
    slotitems::clear(slotOf(newcomer), listBgPoint, listLblPoint, listSpriteChi1, listSpriteChi2, listSpriteChi3,
                     listSpriteLung, listSpriteSpecial);
}

// The index is the place in the hand, which is also the slot number on the panel. Null covers both
// a missing player and an index outside the hand.
Card* BinhGameView::handCard(int i) const {
    if (myPlayer == nullptr || i < 0 || static_cast<size_t>(i) >= myPlayer->listCard.size()) return nullptr;
    return myPlayer->listCard[static_cast<size_t>(i)].get();
}

// ---- the start countdown ----

void BinhGameView::countDownStart(int64_t asked) {
    const int seconds = BinhTableRules::startSeconds(asked);
    // A new round: the last one's steps stop by their tags, and any of them
    // still to fire drops. Steps that are not the round's (the base's delayed
    // money of an "am", the row-swap button's re-enable) run on.
    roundSteps.nextRound();
    stopAllActionsByTag(kWaitingToastTag);
    stopAllActionsByTag(kResultTag);
    RoundSteps::cancel(this, kDealTag);
    RoundSteps::cancel(this, kPanelTag);
    setShown(animStartGame.get(), false);
    // A round that ended with no "finish" may have left the panel open: it
    // closes and its countdown ends with no submit for that round.
    stopCountDown();
    // The panel has to be closed before the hands are cleared further down: hideSortLayer still
    // walks my cards and starts their way back to the fan.
    if (isSorting) {
        moveBack();
        cleanMarkCard();
        hideSortLayer();
    }
    // Must come after the block above, because hideSortLayer shows the rearrange button and here
    // there is nothing to rearrange yet.
    setShown(btnXepLai.get(), false);
    setShown(bgPointChi.get(), false);
    for (int i = 0; i < kSlots; ++i) {
        setShown(at(listBgPoint, i), false);
        setShown(at(listSpriteSpecial, i), false);
        setShown(at(listSpriteLung, i), false);
    }
    for (Player* seat : players) seat->clearAllCard();
    // Seats that left during the round kept their cards until now.
    for (Player* seat : leftPlayers)
        if (seat != nullptr) seat->clearAllCard();
    releaseSeatLayout();
    setShown(bgTimeStart.get(), true);
    // Kept as a float because the timer takes off the real time between ticks and not a whole
    // second.
    timeStart = static_cast<float>(seconds);
    if (lblTimeStart) lblTimeStart->setString(std::to_string(seconds));
    // The timer is set last: stopCountDown, called earlier in this method, also removes the timer
    // under kStartKey and would end the countdown if it came after.
    schedule([this](float dt) { updateTimeBinhStart(dt); }, 1.0f, kStartKey);
}

void BinhGameView::updateTimeBinhStart(float dt) {
    // A round that ended without its "finish" ends here; a watcher stays a
    // watcher until the server deals him in.
    if (gameState != 2) gameState = 0;
    // The request to leave is sent at the first tick after the round, not during it. Clearing the
    // flag keeps the next ticks from sending it again.
    if (isLeaveAfterRound) {
        SocketSend::sendBackGame();
        isLeaveAfterRound = false;
    }
    timeStart -= dt;
    // Zero still counts as running. Starting from 3 with ticks of exactly one second, the label
    // shows 2, 1 and 0, and the fourth tick hides the panel.
    if (timeStart >= 0.f) {
        if (lblTimeStart) lblTimeStart->setString(std::to_string(static_cast<int>(timeStart)));
    } else {
        stopCountDownStart();
    }
}

void BinhGameView::stopCountDownStart() {
    // Both countdowns share the view's timers: stopping one stops the other.
    unschedule(kStartKey);
    unschedule(kTimeKey);
    setShown(bgTimeStart.get(), false);
}

// ---- the round ----

void BinhGameView::startGame(const rapidjson::Value& codes) {
    // Touches stay off from the deal until initSortLayer opens the panel, so a card cannot be
    // dragged while it is still flying to the fan.
    if (touchListener != nullptr) touchListener->setEnabled(false);
    stopCountDownStart();
    SoundManager::playSFX("sounds/velmarosti/start_game.mp3");
    if (animStartGame) {
        animStartGame->setVisible(true);
        animStartGame->setAnimation(0, "animation", false);
    }
    // The round a restored result waited for has come, start countdown or
    // not: its totals, marks and waiting toast go.
    if (hasResult) hideResult();
    stopAllActionsByTag(kWaitingToastTag);
    hasResult = false;
    isAuto = true;
    std::vector<int> list;
    // An entry that is not an integer becomes 0 rather than being dropped, so the codes after it
    // keep their places in the hand and the number of cards stays right.
    if (codes.IsArray())
        for (const auto& v : codes.GetArray()) list.push_back(v.IsInt() ? v.GetInt() : 0);
    if (list.size() > static_cast<size_t>(kHand)) {
        engine::log("binh deal of %zu codes: the first %d kept", list.size(), kHand);
        list.resize(kHand);
    }
    const engine::Size win = window();
    // The common starting point of the cards, a little above the centre of the window. They wait
    // there hidden until chiaBai shows them and sends them out.
    const engine::Vec2 from(win.width / 2.f, win.height / 2.f + 0.15f * cardSize.height);
    // Each seat gets as many cards as the deal has codes, but just my own cards are given a code.
    // The others have none to show and serve for the fan and the shuffle.
    for (Player* seat : players) {
        seat->listCard.clear();
        for (size_t n = 0; n < list.size(); ++n) {
            Card* card = Card::create(1.0f);
            addChild(card, 50 + static_cast<int>(n));
            card->setScale(0.4f, false);
            card->setVisible(false);
            card->setPosition(from);
            if (seat == myPlayer) card->decodeCard(list[n]);
            seat->listCard.emplace_back(card);
        }
    }
    // The round has to be advanced before the two steps are queued, because nextRound drops steps
    // that are still waiting from before it.
    arrangeRound = roundSteps.nextRound();
    // The deal starts at 1.5 s. My thirteenth card leaves 1.2 s later, lands after 0.2 s, waits
    // 0.15 s and narrows for 0.05 s, so its face is set at 3.1 s. That is just before the panel
    // opens at 3.2 s and stops the card's remaining actions.
    roundSteps.later(this, 1.5f, kDealTag, [this] { chiaBai(); });
    roundSteps.later(this, 3.2f, kPanelTag, [this] {
        // The clock is asked for five seconds less than the turn: a timeTurn of 60 asks for 55.
        countDown(static_cast<int64_t>(timeTurn) - 5);
        initSortLayer();
    });
}

void BinhGameView::stopDeal() {
    // Read before anything is cancelled, as it tells whether the cards have left the centre. The
    // panel step is dropped in either case, but once the deal has run the cards finish their
    // flight by their own actions.
    const bool dealing = RoundSteps::pending(this, kDealTag);
    RoundSteps::cancel(this, kPanelTag);
    if (!dealing) return;
    RoundSteps::cancel(this, kDealTag);
    setShown(animStartGame.get(), false);
    // Cards still waiting at the centre go to their fans at once.
    for (Player* seat : players) {
        const engine::Vec2 centre = seatAnchor(seat);
        for (size_t i = 0; i < seat->listCard.size(); ++i) {
            Card* card = seat->listCard[i].get();
            // Visibility tells the two states apart: startGame creates cards hidden and chiaBai
            // shows them, so a visible card is already placed or on its way.
            if (card == nullptr || card->isVisible()) continue;
            const int n = static_cast<int>(i);
            card->setVisible(true);
            card->setScale(0.6f, false);
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            card->setPosition(getPositionThisPlayerCard(n, centre));
            card->setRotation(static_cast<float>(setGocQuay(n)));
            // My cards get their faces here because the turn-over in chiaBai, which normally sets
            // them, will not run for this deal.
            if (seat == myPlayer) card->setTextureWithCode(card->code);
        }
    }
}

// Sends the waiting cards to the fans, seat by seat at the same time and card by card within a
// seat. Card n starts after 0.1 * n seconds, so the fifth card, n = 4, leaves at 0.4 s.
void BinhGameView::chiaBai() {
    setShown(animStartGame.get(), false);
    for (Player* seat : players) {
        const engine::Vec2 centre = seatAnchor(seat);
        const bool mine = seat == myPlayer;
        for (size_t n = 0; n < seat->listCard.size(); ++n) {
            Card* card = seat->listCard[n].get();
            if (card == nullptr) continue;
            const int i = static_cast<int>(n);
            card->setVisible(true);
            // Move, turn and scaling run together for 0.2 s. Shortly after the start the anchor
            // drops below the card, so that the rotation swings the card around a point under it
            // and the hand opens as a fan.
            auto* group = engine::Spawn::create(
                engine::EaseCubicInOut::create(engine::MoveTo::create(0.2f, getPositionThisPlayerCard(i, centre))),
                engine::RotateTo::create(0.2f, static_cast<float>(setGocQuay(i))), engine::ScaleTo::create(0.2f, 0.6f),
                engine::Sequence::create(engine::DelayTime::create(0.05f),
                                         engine::CallFuncN::create([](engine::Node* c) {
                                             c->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
                                             SoundManager::playSFX("sounds/chiabai.mp3");
                                         })));
            if (mine) {
                // The code is copied into the callback, so the face shown is the one the card had
                // when the deal began.
                const int code = card->code;
                // My cards are turned over after landing: the width shrinks to 0, the picture
                // changes while the card is edge-on and cannot be seen, and the width grows back
                // to 0.6.
                card->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.1f * static_cast<float>(n)), group, engine::DelayTime::create(0.15f),
                    engine::ScaleTo::create(0.05f, 0.f, 0.6f), engine::CallFuncN::create([code](engine::Node* c) {
                        static_cast<Card*>(c)->setTextureWithCode(code);
                    }),
                    engine::ScaleTo::create(0.15f, 0.6f, 0.6f)));
            } else {
                card->runAction(
                    engine::Sequence::create(engine::DelayTime::create(0.1f * static_cast<float>(n)), group));
            }
        }
    }
    splitChi(myPlayer);
}

// Cuts the hand into rows by position: cards 0-2, 3-7 and 8-12. The rows are filled from the order
// of listCard at this moment, so they have to be cut again after that order changes. A short hand
// leaves the later rows short or empty.
void BinhGameView::splitChi(Player* seat) {
    if (seat == nullptr) return;
    seat->listCard1.clear();
    seat->listCard2.clear();
    seat->listCard3.clear();
    for (size_t i = 0; i < seat->listCard.size(); ++i) {
        CardList& row = i < 3 ? seat->listCard1 : i < 8 ? seat->listCard2 : seat->listCard3;
        row.push_back(seat->listCard[i]);
    }
}

// ---- the arranging countdown ----

void BinhGameView::countDown(int64_t seconds) {
    const int start = BinhTableRules::countdownStart(seconds);
    // A countdown started afresh (a reconnect's) shakes again only from its own "10".
    if (isShaking && lblTimeBinh && progressTimeBinh) {
        lblTimeBinh->stopActionByTag(kShakeTag);
        const engine::Size size = progressTimeBinh->getContentSize();
        lblTimeBinh->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f + 5.f));
    }
    isShaking = false;
    timeBinh = static_cast<float>(start);
    // The ring starts from the share that belongs to the seconds left and not from full, so a
    // countdown joined late, as after a reconnect, shows the right part.
    ringPercent = BinhTableRules::ringPercent(timeBinh);
    if (progressTimeBinh) {
        progressTimeBinh->setVisible(true);
        progressTimeBinh->setPercentage(ringPercent);
    }
    // Ticks about sixty times a second so that the ring shrinks smoothly. The number changes far
    // less often, and updateBinhTime compares texts to notice when it does.
    schedule([this](float dt) { updateBinhTime(dt); }, 0.01667f, kTimeKey);
}

void BinhGameView::updateBinhTime(float dt) {
    // 1.6666666 percent a second empties a full ring in 60 seconds, so 30 seconds take away half.
    // The clamp keeps a long frame from pushing the value below 0.
    ringPercent = std::clamp(ringPercent - dt * 1.6666666f, 0.f, 100.f);
    if (progressTimeBinh) progressTimeBinh->setPercentage(ringPercent);
    timeBinh -= dt;
    // The last second is not counted out: at 1 or less the time is up. The smallest number shown
    // is therefore 1, and the hand is submitted with up to a second in reserve.
    if (timeBinh > 1.f) {
        const std::string text = std::to_string(static_cast<int>(timeBinh));
        // Tints start when the shown number changes and not on each tick, which would pile up
        // dozens of tint actions a second.
        if (lblTimeBinh && text != lblTimeBinh->getString()) {
            // The limits are tested on the exact time while the text is cut to whole seconds. At
            // normal frame steps "10" first appears at nearly 11 and is still in the yellow range,
            // so red begins with "9"; in the same way yellow begins with "44".
            if (timeBinh <= 10.f) {
                if (progressTimeBinh) progressTimeBinh->runAction(engine::TintTo::create(1.5f, engine::Color3B::RED));
            } else if (timeBinh <= 45.f) {
                if (progressTimeBinh) progressTimeBinh->runAction(engine::TintTo::create(3.f, engine::Color3B::YELLOW));
            } else {
                if (spriteClock) spriteClock->setColor(engine::Color3B::GREEN);
                lblTimeBinh->setColor(engine::Color3B::WHITE);
            }
        }
        if (lblTimeBinh) lblTimeBinh->setString(text);
        // The text stays "10" for many ticks, and the flag makes the endless shake start just
        // once. countDown and stopCountDown clear it.
        if (text == "10" && !isShaking && lblTimeBinh) {
            isShaking = true;
            auto* shake = engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(0.01f, engine::Vec2(0.f, 2.f)),
                                         engine::MoveBy::create(0.01f, engine::Vec2(0.f, -2.f))));
            shake->setTag(kShakeTag);
            lblTimeBinh->runAction(shake);
        }
        const int secondsLeft = static_cast<int>(timeBinh);
        // Opponents who are still arranging get their shuffle from this clock. A seat that has
        // finished keeps its cards still.
        for (Player* seat : players)
            if (seat != myPlayer && !seat->isArranged) swapCard(seat, secondsLeft);
        return;
    }
    // The button on view decides which message goes out, with declare taking precedence. After
    // hideSortLayer neither is visible, so a closed panel sends nothing when the time runs out.
    if (btnDeclare && btnDeclare->isVisible())
        sendArrangement(true);
    else if (btnSoBai && btnSoBai->isVisible())
        sendArrangement(false);
    stopCountDown();
}

// The order of listCard is the arrangement: the first three cards, then five, then five. When no
// arranging of mine is going on the call is logged and dropped, so a late click or timer sends
// nothing.
void BinhGameView::sendArrangement(bool declare) {
    if (!isArrangingHere()) {
        engine::log("binh %s not sent: no arranging of mine in this round", declare ? "declare" : "fsc");
        return;
    }
    std::vector<Card*> cards;
    if (myPlayer != nullptr)
        for (const auto& c : myPlayer->listCard) cards.push_back(c.get());
    if (declare)
        SocketSend::sendDeclareBinh(cards, isAuto);
    else
        SocketSend::sendSoBaiBinh(cards, isAuto);
}

void BinhGameView::stopCountDown() {
    if (progressTimeBinh) {
        progressTimeBinh->setVisible(false);
        progressTimeBinh->setPercentage(100.f);
    }
    // The field is reset along with the drawn ring, because updateBinhTime computes the next share
    // from the field and not from the ring.
    ringPercent = 100.f;
    if (lblTimeBinh && progressTimeBinh) {
        // The shake has to stop before the label is placed: it moves the label by 2 up and down,
        // and a shake still running would carry on from the new position.
        lblTimeBinh->stopAllActions();
        const engine::Size size = progressTimeBinh->getContentSize();
        lblTimeBinh->setPosition(engine::Vec2(size.width / 2.f, size.height / 2.f + 5.f));
    }
    isShaking = false;
    unschedule(kTimeKey);
    // The start countdown ends here as well, so a caller that wants one has to schedule it after
    // this call.
    unschedule(kStartKey);
}

// Called on each clock tick and mostly returns early. nextShuffle holds the seconds-left value at
// which the seat swaps next: at 40 with a pause of 2 it becomes 37, and the swap waits until the
// clock is at 37 or below. Pauses of 0 to 3 give gaps of 1 to 4 seconds.
void BinhGameView::swapCard(Player* seat, int secondsLeft) {
    // The pairs index straight into the hand, so a seat with fewer than kHand cards is passed
    // over.
    if (seat == nullptr || seat->listCard.size() < static_cast<size_t>(kHand)) return;
    int& next = seat->binhRound.nextShuffle;
    auto pause = [this] { return std::uniform_int_distribution<int>(0, 3)(rng); };
    // A swap puts each card back where it stood: a card still on its way
    // (dealt last, or in another swap) would stay where it was caught.
    const bool moving = std::any_of(seat->listCard.begin(), seat->listCard.end(), [](const auto& card) {
        return card && card->getNumberOfRunningActions() > 0;
    });
    // 0 means that no time has been set yet. Both that case and a hand in motion set a new time
    // and leave the cards alone.
    if (next == 0 || moving) {
        next = secondsLeft - pause() - 1;
        return;
    }
    if (next < secondsLeft) return;
    next = secondsLeft - pause() - 1;
    // The cards change places on screen alone. listCard keeps its order, so a shuffle does not
    // touch the hand itself.
    for (const auto& [a, b] : BinhTableRules::shufflePairs(rng)) {
        Card* ca = seat->listCard[static_cast<size_t>(a)].get();
        Card* cb = seat->listCard[static_cast<size_t>(b)].get();
        if (ca == nullptr || cb == nullptr) continue;
        // Places and angles are read before either action is made, as each card needs the other's
        // values as its target and its own for the return.
        const engine::Vec2 pa = ca->getPosition(), pb = cb->getPosition();
        const float ra = ca->getRotation(), rb = cb->getRotation();
        // The card glides to its partner's place in 0.2 s and then jumps home. As the partner does
        // the same the other way, the jump looks like a finished exchange when the backs are
        // alike. Place restores the position and the callback the angle.
        auto cross = [](Card* card, engine::Vec2 to, float angle, engine::Vec2 home, float homeAngle) {
            card->runAction(engine::Sequence::create(
                engine::Spawn::create(engine::EaseCubicInOut::create(engine::MoveTo::create(0.2f, to)),
                                      engine::RotateTo::create(0.2f, angle)),
                engine::Place::create(home),
                engine::CallFuncN::create([homeAngle](engine::Node* n) { n->setRotation(homeAngle); })));
        };
        cross(ca, pb, rb, pa, ra);
        cross(cb, pa, ra, pb, rb);
    }
}

// ---- the arranging panel ----

void BinhGameView::initSortLayer() {
    // Opens the panel over the hand: touches on, buttons and marks set, then my cards fly from the
    // fan to their slots. The flag set next is what countDownStart checks to see whether a panel
    // has to be closed.
    if (touchListener != nullptr) touchListener->setEnabled(true);
    isSorting = true;
    for (engine::Node* n :
         {static_cast<engine::Node*>(maskSortLayer.get()), static_cast<engine::Node*>(btnXepBai.get()),
          static_cast<engine::Node*>(btnDoiChi.get()), static_cast<engine::Node*>(btnSoBai.get()),
          static_cast<engine::Node*>(btnDeclare.get()), static_cast<engine::Node*>(sortLayer.get())})
        setShown(n, true);
    setShown(btnXepLai.get(), false);
    setShown(bgPointChi.get(), false);
    // A row swap's pause ends with the panel that opens afresh.
    if (btnDoiChi) btnDoiChi->setTouchEnabled(true);
    cleanMarkCard();
    updateTextBinh();
    // An opponent shows one of two marks, ready or arranging, chosen by isArranged. My own seat
    // has neither, since my hand is on the panel.
    for (Player* seat : players) {
        if (seat == myPlayer) continue;
        const int slot = slotOf(seat);
        setShown(at(listSpriteReady, slot), seat->isArranged);
        setShown(at(listSpriteArranging, slot), !seat->isArranged);
    }
    if (myPlayer == nullptr) return;
    for (size_t i = 0; i < myPlayer->listCard.size(); ++i) {
        Card* card = myPlayer->listCard[i].get();
        if (card == nullptr) continue;
        const int n = static_cast<int>(i);
        // The fan turns a card around a point below it. On the panel the anchor returns to the
        // centre, so that the slot position and the middle of the card agree.
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Unfinished deal or fan actions would go on pulling at position and scale against the new
        // move, so they end first.
        card->stopAllActions();
        card->runAction(
            engine::Spawn::create(engine::EaseCubicInOut::create(engine::MoveTo::create(0.2f, getPositionSortCard(n))),
                                  engine::RotateTo::create(0.2f, 0.f), engine::ScaleTo::create(0.2f, 0.95f)));
        // The hand cards belong to the view and not to the panel, so their own z order places them
        // relative to it. Adding n lets a later card lie over an earlier one.
        card->setLocalZOrder(kZSlotCard + n);
    }
    setZoderSortCard();
}

// Closes the panel and undoes what initSortLayer set up. It sends nothing: a caller that wants the
// hand submitted has to do that itself.
void BinhGameView::hideSortLayer() {
    if (touchListener != nullptr) touchListener->setEnabled(false);
    isSorting = false;
    for (engine::Node* n :
         {static_cast<engine::Node*>(maskSortLayer.get()), static_cast<engine::Node*>(btnXepBai.get()),
          static_cast<engine::Node*>(btnDoiChi.get()), static_cast<engine::Node*>(btnSoBai.get()),
          static_cast<engine::Node*>(btnDeclare.get()), static_cast<engine::Node*>(sortLayer.get()),
          static_cast<engine::Node*>(animFlashChi1.get()), static_cast<engine::Node*>(animFlashChi2.get()),
          static_cast<engine::Node*>(animFlashChi3.get())})
        setShown(n, false);
    // The way back into the panel. Callers closing the panel for good, such as countDownStart,
    // hide this button again afterwards.
    setShown(btnXepLai.get(), true);
    if (myPlayer != nullptr) {
        const engine::Vec2 seat = seatAnchor(myPlayer);
        for (size_t i = 0; i < myPlayer->listCard.size(); ++i) {
            Card* card = myPlayer->listCard[i].get();
            if (card == nullptr) continue;
            const int n = static_cast<int>(i);
            // Back to the anchor below the card, which the fan angles from setGocQuay are meant
            // for; the cards then return to the z orders 50 + n they had at the deal.
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            card->stopAllActions();
            // After landing the card swells from 0.6 to 0.65 and settles back, a small bounce that
            // ends at the scale the fan uses.
            card->runAction(engine::Sequence::create(
                engine::Spawn::create(
                    engine::EaseCubicInOut::create(engine::MoveTo::create(0.25f, getPositionThisPlayerCard(n, seat))),
                    engine::RotateTo::create(0.25f, static_cast<float>(setGocQuay(n))),
                    engine::ScaleTo::create(0.25f, 0.6f)),
                engine::ScaleTo::create(0.2f, 0.65f), engine::ScaleTo::create(0.2f, 0.6f)));
            card->setLocalZOrder(50 + n);
        }
    }
    resetColorCard();
}

// ---- a running round after a snapshot ----

void BinhGameView::initPlayerCard() {
    // Puts the hands in place at once, with no deal animation, in the same scale, anchor, angles
    // and z orders that the deal ends with, so later steps find the cards as they expect them.
    for (Player* seat : players) {
        if (seat == myPlayer && gameState == 2) continue;
        const engine::Vec2 centre = seatAnchor(seat);
        const int slot = slotOf(seat);
        for (size_t i = 0; i < seat->listCard.size(); ++i) {
            Card* card = seat->listCard[i].get();
            if (card == nullptr) continue;
            const int n = static_cast<int>(i);
            // Cards made for a snapshot may not be in the scene yet, while others already are. The
            // check keeps a card from being added a second time.
            if (card->getParent() == nullptr) addChild(card, 50 + n);
            card->setLocalZOrder(50 + n);
            card->setScale(0.6f, false);
            card->setAnchorPoint(engine::Vec2(0.5f, -0.5f));
            card->setPosition(getPositionThisPlayerCard(n, centre));
            card->setRotation(static_cast<float>(setGocQuay(n)));
            card->setTextureWithCode(card->code);
        }
        // While a result is on the table the ready and arranging marks stay as they are, so they
        // do not appear over the result marks.
        if (seat != myPlayer && !hasResult && slot >= 0) {
            setShown(at(listSpriteReady, slot), seat->isArranged);
            setShown(at(listSpriteArranging, slot), !seat->isArranged);
        }
        // Here the rows are cut for each seat laid out, whereas the deal cuts them for my seat
        // alone.
        splitChi(seat);
    }
}

// Brings up the foul and special-hand marks of one seat. The two tests are independent. Each mark
// is set to scale 0 before it is shown, so it grows in over 0.3 s instead of flashing up at full
// size.
void BinhGameView::initSpritePlayer(Player* seat) {
    const int slot = slotOf(seat);
    if (slot < 0) return;
    if (seat->binhRound.foul) {
        if (engine::Sprite* mark = at(listSpriteLung, slot)) {
            mark->setScale(0.f);
            mark->setVisible(true);
            mark->runAction(engine::ScaleTo::create(0.3f, 1.f));
        }
    }
    if (seat->specialType > 9) {
        if (engine::Sprite* picture = at(listSpriteSpecial, slot)) {
            const std::string file = BinhTableRules::specialFile(seat->specialType);
            // A type without a picture file keeps the texture the sprite already has, rather than
            // asking for a file by the folder name alone.
            if (!file.empty()) picture->setTexture("img/game/maubinh/text/special/" + file);
            picture->setScale(0.f);
            picture->setVisible(true);
            picture->runAction(engine::ScaleTo::create(0.3f, 1.f));
        }
    }
}
