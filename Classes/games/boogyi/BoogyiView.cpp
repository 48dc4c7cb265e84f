// The Boogyi table screen: construction, the layout, the tip button, the bet
// panel with its chips and slider, the table line and the banker plate.
#include "games/boogyi/BoogyiView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "games/boogyi/BoogyiViewParts.h"
#include "games/boogyi/rules/BoogyiRules.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/Util.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"
#include "table/SlotItems.h"

using namespace boogyi;

// Creates the screen in two steps: initView builds the nodes after init has succeeded, and a
// failed init deletes the object and returns null. The result is autoreleased, so the caller has
// to add it to a parent or retain it to keep it.
BoogyiView* BoogyiView::create() {
    auto* view = new BoogyiView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

BoogyiView::~BoogyiView() = default;

// Builds the fixed nodes of the table once and stores them in members; most start hidden and are
// shown by the game's later steps. The order matters in places: the overlay's drop button gives
// the re-sort button its size, and the jackpot panel gives the jackpot button its position.
// Members whose node couldn't be created stay null, so code that uses them tests them first.
void BoogyiView::initView() {
    const engine::Size win = window();
    const float W = win.width;
    const float H = win.height;
    heightCardUp = 0.15f * H;
    auto* chips = engine::Node::create();
    addChild(chips, 120);
    nodeChip = chips;

    // The arranging overlay: a dark mask holding the sum panel and buttons,
    // and a layer above it; the cards lie above both.
    if (engine::ui::Button* mask = engine::ui::Button::create("img/game/maubinh/black_mask.png",
                                                              "img/game/maubinh/black_mask.png",
                                                              "img/game/maubinh/black_mask.png")) {
        mask->setName("boogyi.sortMask");
        mask->setScale9Enabled(true);
        mask->setContentSize(win);
        mask->setAnchorPoint(engine::Vec2::ZERO);
        mask->setPosition(engine::Vec2::ZERO);
        mask->setVisible(false);
        addChild(mask, 300);
        btnMaskSort = mask;
    }
    if (engine::Layer* layer = engine::Layer::create()) {
        layer->setContentSize(win);
        layer->setAnchorPoint(engine::Vec2::ZERO);
        layer->setVisible(false);
        addChild(layer, 301);
        layerSort = layer;
    }
    // Read back from the member, so it is null when the mask wasn't made. The sum panel, the clock
    // and both arranging buttons are then left out, since they are its children and show and hide
    // with it.
    engine::Node* mask = btnMaskSort.get();
    if (mask != nullptr) {
        engine::Scale9Sprite* panel = nineSlice("img/game/boogyi/bg_false.png");
        // The width is fixed at 540 while the height stays that of the picture. The boxes below
        // are spread over this width.
        panel->setContentSize(engine::Size(540.f, panel->getContentSize().height));
        panel->setPosition(engine::Vec2(W / 2.f, H / 2.f));
        mask->addChild(panel);
        bgSumPanel = panel;
        const engine::Size ps = panel->getContentSize();
        engine::Scale9Sprite* boxes[4];
        for (int i = 0; i < 4; ++i) {
            boxes[i] = nineSlice("img/game/boogyi/sp_false.png");
            panel->addChild(boxes[i]);
        }
        const float bw = boxes[0]->getContentSize().width;
        // Spaces the four boxes 1.8 box widths apart, starting at 0.11 of the panel, which is 59.4
        // units in.
        for (int i = 0; i < 4; ++i)
            boxes[i]->setPosition(engine::Vec2(0.11f * ps.width + 1.8f * bw * static_cast<float>(i), ps.height / 2.f));
        bgNumber1 = boxes[0];
        bgNumber2 = boxes[1];
        bgNumber3 = boxes[2];
        bgTotal = boxes[3];
        const char* signs[3] = {"img/game/boogyi/cong.png", "img/game/boogyi/cong.png", "img/game/boogyi/bang.png"};
        for (int i = 0; i < 3; ++i) {
            engine::Scale9Sprite* sign = nineSlice(signs[i]);
            // Half of the 1.8 step, so a sign stands midway between two boxes and the panel reads
            // number, plus, number, plus, number, equals, total.
            sign->setPosition(boxes[i]->getPosition() + engine::Vec2(0.9f * bw, 0.f));
            panel->addChild(sign);
            (i == 0 ? spritePlus1 : i == 1 ? spritePlus2 : spriteEqual) = sign;
        }
        const float bh = boxes[0]->getContentSize().height;
        // Pointers to the members, in the same order as boxes, so one loop can fill all four.
        engine::TreePtr<engine::Label>* labels[4] = {&lbNumber1, &lbNumber2, &lbNumber3, &lbTotal};
        for (int i = 0; i < 4; ++i) {
            engine::Label* l = bmLabel(kNegativeFont, "");
            l->setScale(0.85f);
            const engine::Size bs = boxes[i]->getContentSize();
            l->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f - 0.2f * bh));
            boxes[i]->addChild(l);
            *labels[i] = l;
        }
        engine::Label* special = bmLabel(kPositiveFont, "");
        special->setName("boogyi.specialHand");
        special->setPosition(engine::Vec2(0.1f * W, 0.1f * H));
        mask->addChild(special);
        lbSpecialHand = special;

        if (engine::SkeletonAnimation* clock = engine::SkeletonAnimation::createWithJsonFile(
                "animation/clock/clock.json", "animation/clock/clock.atlas", 1.f)) {
            clock->setPosition(engine::Vec2(0.5f * W, 0.75f * H));
            mask->addChild(clock);
            animClock = clock;
            engine::Label* seconds = ttfLabel("00", 35, "fonts/digital.ttf");
            const engine::Size cs = clock->getContentSize();
            seconds->setPosition(engine::Vec2(cs.width / 2.f, cs.height / 2.f + 50.f));
            clock->addChild(seconds, 299);
            lbClock = seconds;
        }

        engine::ui::Button* drop = button("img/popups/base/btn_blue.png", "", 0.f, "boogyi.drop");
        if (drop != nullptr) {
            // The picture's size is read before the button is stretched; the new width is twice
            // that of the picture.
            const engine::Size img = drop->getContentSize();
            drop->setScale9Enabled(true);
            drop->setContentSize(engine::Size(2.f * img.width, img.height));
            // With a picture 200 wide the button is 400 wide and its centre 320 from the window's
            // right edge, which leaves 120 free beside it.
            drop->setPosition(engine::Vec2(W - 0.8f * drop->getContentSize().width, 0.22f * H));
            Util::addButtonName(drop, text("rummy_drop"), 28, kZawgyi);
            drop->setVisible(false);
            drop->addClickEventListener([this](engine::Ref* s) { onDropClick(s); });
            mask->addChild(drop);
            btnDrop = drop;
            // Made inside the drop button's branch because it copies that button's size and takes
            // its height from it.
            engine::ui::Button* ok = button("img/popups/base/btn_orange.png", "", 0.f, "boogyi.confirmSort");
            if (ok != nullptr) {
                ok->setScale9Enabled(true);
                ok->setContentSize(drop->getContentSize());
                // The centre is 1.4 button heights below the drop button's, so 0.4 of a height
                // stays free between the two.
                ok->setPosition(engine::Vec2(W - 0.8f * ok->getContentSize().width,
                                             drop->getPositionY() - 1.4f * drop->getContentSize().height));
                Util::addButtonName(ok, text("ok"), 28, kZawgyi);
                ok->setVisible(false);
                ok->addClickEventListener([this](engine::Ref* s) { onConfClick(s); });
                mask->addChild(ok);
                btnConfirmSort = ok;
            }
        }
    }

    // The dealer: the base's dealer picture (where cards come from and tips
    // go) under the dealer animation.
    engine::Sprite* girl = sprite("img/game/girl.png");
    girl->setPosition(engine::Vec2(W / 2.f, 0.9f * H));
    // Kept hidden: the picture marks the dealer's place for the code that uses dealerSprite, and
    // the animation added next is what is seen there.
    girl->setVisible(false);
    addChild(girl);
    dealerSprite = girl;
    if (engine::SkeletonAnimation* dealer = engine::SkeletonAnimation::createWithJsonFile(
            "animation/dealer/skeleton.json", "animation/dealer/skeleton.atlas", 1.f)) {
        dealer->setPosition(girl->getPosition());
        dealer->setAnimation(0, "stay", true);
        dealer->setScale(0.8f);
        addChild(dealer);
        animDealer = dealer;
    }

    engine::Sprite* banker = sprite("img/game/vevi2/banher_vevi2.png");
    banker->setName("boogyi.bankerPlate");
    banker->setVisible(false);
    addChild(banker, 290);
    spriteBanher = banker;

    // Makes a hidden result ribbon, 1.4 times as wide and 1.5 times as high as its picture. The
    // caller has to add it to the screen, because the two uses need different z orders.
    const auto ribbon = [](engine::Vec2 at) {
        engine::Scale9Sprite* bg = nineSlice("img/game/pokdeng/ribbon.png");
        const engine::Size img = bg->getContentSize();
        bg->setContentSize(engine::Size(1.4f * img.width, 1.5f * img.height));
        bg->setPosition(at);
        bg->setVisible(false);
        return bg;
    };
    // Slot 0 is the local player's place. The loop below gives that slot a ribbon at the same
    // point too, at z 120 and so above this one at 110.
    engine::Scale9Sprite* mine = ribbon(slotPoint(SeatMapping::Extra::CardPosBoogyi, 0) + engine::Vec2(0.f, 50.f));
    addChild(mine, 110);
    bgMyResult = mine;
    {
        engine::Label* l = bmLabel(kPositiveFont, "10");
        l->setScale(0.5f);
        const engine::Size rs = mine->getContentSize();
        l->setPosition(engine::Vec2(rs.width / 2.f, rs.height / 2.f - 0.2f * rs.height));
        mine->addChild(l);
        lbMyResult = l;
    }
    // The three lists get their full length first, so an index is a slot number. A bet box that
    // can't be made leaves null in its slot instead of shifting the others.
    listBoxBet.assign(kSlots, nullptr);
    listBgResult.assign(kSlots, nullptr);
    listBgMultiple.assign(kSlots, nullptr);
    for (int i = 0; i < kSlots; ++i) {
        const size_t k = static_cast<size_t>(i);
        if (BoxBetMoney* box = BoxBetMoney::create()) {
            box->setPosition(slotPoint(SeatMapping::Extra::BetPosBoogyi, i));
            box->setValue(0);
            addChild(box, 100);
            listBoxBet[k] = box;
        }
        const engine::Vec2 card = slotPoint(SeatMapping::Extra::CardPosBoogyi, i);
        engine::Scale9Sprite* result = ribbon(card + engine::Vec2(0.f, 50.f));
        addChild(result, 120);
        listBgResult[k] = result;
        engine::Scale9Sprite* badge = nineSlice("img/game/pokdeng/bonus.png");
        // The badge of slot 0 is set higher and further right than those of the other slots.
        badge->setPosition(card + (i == 0 ? engine::Vec2(60.f, 225.f) : engine::Vec2(45.f, 195.f)));
        badge->setVisible(false);
        badge->setScale(0.7f);
        addChild(badge, 120);
        listBgMultiple[k] = badge;
    }

    createButtonControl();
    createButtonPlay();

    if (autoExitIcon != nullptr)
        autoExitIcon->setPosition(localSeatAnchor() - engine::Vec2(110.f, 40.f));
    if (lbGameName != nullptr) lbGameName->setVisible(false);
    if (lbTableInfo != nullptr) lbTableInfo->setVisible(false);

    if (ChatHistory* chat = ChatHistory::create()) {
        addChild(chat, 299);
        chatHistory = chat;
    }

    if (engine::ui::Button* resort = button("img/popups/base/btn_blue.png", "", 0.f, "boogyi.reSort")) {
        // The same size as the drop button when there is one, which is why this comes after the
        // overlay is built.
        const engine::Size size = btnDrop != nullptr ? btnDrop->getContentSize() : resort->getContentSize();
        resort->setScale9Enabled(true);
        resort->setContentSize(size);
        resort->setPosition(localSeatAnchor() - engine::Vec2(0.f, 140.f));
        Util::addButtonName(resort, text("boogyi_resort"), 28, kZawgyi);
        resort->setVisible(false);
        resort->addClickEventListener([this](engine::Ref* s) { onXepLaiClick(s); });
        addChild(resort);
        btnReSort = resort;
    }

    GameView::setJackPot(0);
    if (engine::ui::Button* jackpot = engine::ui::Button::create("img/game/boogyi/btn_jackpot.png")) {
        jackpot->setName("boogyi.jackpot");
        // Lies on the jackpot panel if the base has one, otherwise in the top right corner, 20
        // units from the right edge.
        const engine::Vec2 at = jackpotPanel != nullptr ? jackpotPanel->getPosition()
                                                       : engine::Vec2(W - 0.5f * jackpot->getContentSize().width - 20.f,
                                                                      H - 0.5f * jackpot->getContentSize().height);
        jackpot->setPosition(at);
        // Fully transparent, so the button adds a tap area without hiding the jackpot display
        // under it.
        jackpot->setOpacity(0);
        jackpot->addClickEventListener([this](engine::Ref* s) { onjackPotClick(s); });
        addChild(jackpot, 10);
        btnJackpot = jackpot;
        if (engine::ui::Button* history = engine::ui::Button::create("img/game/boogyi/btn_history.png")) {
            history->setName("boogyi.history");
            const float jw = jackpot->getContentSize().width;
            // Places the history button left of the jackpot button with 10 units between them.
            // With widths of 200 and 60 the distance between the centres is 100 + 30 + 10 = 140.
            history->setPosition(
                engine::Vec2(at.x - jw / 2.f - history->getContentSize().width / 2.f - 10.f, at.y));
            history->addClickEventListener([this](engine::Ref* s) { onhistoryClick(s); });
            addChild(history, 10);
            btnHistory = history;
        }
    }
    SocketSend::sendUpdateJackPot();
    // The history popup shows the list stored when it opens, so asking now lets the reply arrive
    // before the first opening.
    SocketSend::sendHistoryJackpot();
}

void BoogyiView::createButtonControl() {
    const engine::Size win = window();
    if (engine::ui::Button* tip = engine::ui::Button::create("img/game/boogyi/btn_tip.png")) {
        tip->setName("boogyi.tip");
        tip->setPosition(engine::Vec2(0.42f * win.width, 0.92f * win.height));
        // The listener uses nothing of the view, so it captures nothing. The tip has no amount
        // here.
        tip->addClickEventListener([](engine::Ref*) {
            SocketSend::sendTipDealer();
            SoundManager::playSFX(kClick);
        });
        addChild(tip);
        btnTip = tip;
    }
}

// Builds the bet panel, which starts hidden: the slider holder, the bet, all-in and confirm
// buttons and the three chips. The listeners read the limits and chip amounts from members at the
// click, so later changes to those need no new listeners. Apart from the bet button, which opens
// the slider, the ways to bet end in sendBet.
void BoogyiView::createButtonPlay() {
    const engine::Size win = window();
    const float W = win.width;
    const float H = win.height;
    engine::Scale9Sprite* panel = nineSlice("img/popups/base/bkg_popup_dark.png");
    panel->setName("boogyi.betPanel");
    panel->setContentSize(win);
    panel->setPosition(engine::Vec2(W / 2.f, H / 2.f - 5.f));
    // Hides the panel's own picture; the panel serves as a window-sized holder for the controls.
    panel->setOpacity(0);
    panel->setVisible(false);
    addChild(panel, 200);
    bgBet = panel;
    auto* slide = engine::Node::create();
    panel->addChild(slide);
    // Has to be set before initNodeSlide, which reads the member and returns at once when it is
    // null.
    nodeSlide = slide;
    initNodeSlide();

    // Button width in proportion to a window 1280 wide: 175 there, 262.5 at 1920.
    const float bw = 175.f * W / 1280.f;
    // Makes a button with its text and adds it to the panel. Returns null if the button can't be
    // made. It captures local variables by reference, so it must not be kept beyond this method.
    const auto labelled = [&](const char* image, const char* name, const char* key) {
        engine::ui::Button* b = button(image, image, bw, name);
        if (b == nullptr) return b;
        Util::addButtonName(b, text(key), 30, kZawgyi);
        panel->addChild(b);
        return b;
    };
    if (engine::ui::Button* bet = labelled("img/popups/base/btn_blue.png", "boogyi.bet", "show_lb_bet")) {
        const engine::Size bs = bet->getContentSize();
        bet->setPosition(engine::Vec2(W - bs.width / 2.f - 20.f, bs.height / 2.f + 10.f));
        // Swaps the bet button for the confirm button and opens the slider. The range runs from
        // the stake to the limit as it is at this moment, so every opening starts again from the
        // stake.
        bet->addClickEventListener([this](engine::Ref*) {
            SoundManager::playSFX(kClick);
            if (nodeSlide != nullptr) nodeSlide->setVisible(true);
            if (btnBet != nullptr) btnBet->setVisible(false);
            if (btnConfirm != nullptr) btnConfirm->setVisible(true);
            setValueSlide(stake, maxBet);
        });
        btnBet = bet;
        if (engine::ui::Button* all = labelled("img/popups/base/btn_orange.png", "boogyi.allIn", "show_lb_allin")) {
            // Placed 1.2 button widths left of the bet button: 210 units for a width of 175, which
            // leaves a gap of 35 between buttons of equal width.
            all->setPosition(bet->getPosition() - engine::Vec2(1.2f * bs.width, 0.f));
            all->addClickEventListener([this](engine::Ref*) {
                SoundManager::playSFX(kClick);
                sendBet(maxBet);
            });
            btnAllIn = all;
        }
        if (engine::ui::Button* confirm = labelled("img/popups/base/btn_blue.png", "boogyi.confirm", "show_lb_confirm")) {
            // Shares its place with the bet button, so the two have to be shown in turn, as the
            // bet click and resetBkgBet do.
            confirm->setPosition(bet->getPosition());
            confirm->setVisible(false);
            confirm->addClickEventListener([this](engine::Ref*) {
                SoundManager::playSFX(kClick);
                if (currentBetSlide <= 0) return;
                const int p = slider != nullptr ? slider->getPercent() : 0;
                // From kTopPercent upwards the current maxBet is sent and not the amount worked
                // out when the slider last moved. A limit that changed while the slider was open
                // is then respected for an all-in.
                sendBet(p < BoogyiRules::kTopPercent ? currentBetSlide : maxBet);
            });
            btnConfirm = confirm;
        }
    }

    engine::Scale9Sprite* bar = nineSlice("img/game/vevi2/bgr_chip_button.png");
    const engine::Size bars = bar->getContentSize();
    bar->setPosition(engine::Vec2(0.45f * W, bars.height / 2.f - 5.f));
    panel->addChild(bar);
    engine::TreePtr<engine::ui::Button>* chips[3] = {&btnChip1, &btnChip2, &btnChip3};
    engine::TreePtr<engine::Label>* labels[3] = {&lbChip1, &lbChip2, &lbChip3};
    float chipWidth = 0.f;
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* chip = engine::ui::Button::create("img/game/chip_" + std::to_string(i + 1) + ".png");
        if (chip == nullptr) continue;
        chip->setName("boogyi.chip" + std::to_string(i + 1));
        // The first chip's width sets the spacing of all three. With a width of 90 the centres are
        // at -120, 0 and +120 from the middle of the bar.
        if (i == 0) chipWidth = chip->getContentSize().width;
        chip->setPosition(engine::Vec2(bars.width / 2.f + static_cast<float>(i - 1) * (chipWidth + 30.f), bars.height / 2.f));
        bar->addChild(chip);
        engine::Label* l = ttfLabel("", 28);
        l->setTextColor(engine::Color4B(255, 255, 0, 255));
        l->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        const engine::Size cs = chip->getContentSize();
        l->setPosition(engine::Vec2(cs.width / 2.f, cs.height / 2.f));
        chip->addChild(l);
        *chips[i] = chip;
        *labels[i] = l;
        // The index is captured by value and picks the chip's members at the click. A chip marked
        // as all-in sends its all-in amount, any other its face value; sendBet turns down an
        // amount of zero.
        chip->addClickEventListener([this, i](engine::Ref*) {
            const bool allIn = i == 0 ? chipIsAllIn1 : i == 1 ? chipIsAllIn2 : chipIsAllIn3;
            const int64_t amount = allIn ? (i == 0 ? chipAllIn1 : i == 1 ? chipAllIn2 : chipAllIn3)
                                         : (i == 0 ? chipValue1 : i == 1 ? chipValue2 : chipValue3);
            sendBet(amount);
            SoundManager::playSFX(kClick);
        });
    }

    // An empty holder for the countdown, above the bet panel at 200 and just below the arranging
    // mask at 300.
    auto* countdown = engine::Node::create();
    addChild(countdown, 299);
    nodeCountDown = countdown;
}

// Fills nodeSlide with the slider, its amount label and four preset buttons, and leaves the holder
// hidden until the bet button shows it. Needs nodeSlide to be set. The presets send their bet at
// once and don't move the slider.
void BoogyiView::initNodeSlide() {
    engine::Node* holder = nodeSlide.get();
    if (holder == nullptr) return;
    const engine::Size win = window();
    engine::Scale9Sprite* bg = nineSlice("img/game/vevi2/bg_slide_vevi2.png");
    bg->setPosition(engine::Vec2(win.width - 150.f, 0.53f * win.height));
    holder->addChild(bg);
    bgSlide = bg;
    const engine::Size bs = bg->getContentSize();
    engine::Label* value = ttfLabel("0", 30);
    value->setTextColor(engine::Color4B(255, 255, 0, 255));
    value->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    value->setPosition(engine::Vec2(bs.width / 2.f, 0.915f * bs.height));
    bg->addChild(value);
    lbSlideValue = value;

    struct Preset {
        const char* name;
        const char* key;
        int divisor;  // 0: all-in
        float y;
    };
    const Preset presets[] = {{"boogyi.preset8", "show_lb_1per8", 8, 0.12f},
                              {"boogyi.preset4", "show_lb_1per4", 4, 0.32f},
                              {"boogyi.preset2", "show_lb_1per2", 2, 0.52f},
                              {"boogyi.presetAll", "show_lb_allin", 0, 0.72f}};
    for (const Preset& p : presets) {
        engine::ui::Button* b = engine::ui::Button::create("img/popups/base/btn_blue_dark.png");
        if (b == nullptr) continue;
        b->setName(p.name);
        b->setPosition(engine::Vec2(0.27f * bs.width, p.y * bs.height));
        Util::addButtonName(b, text(p.key), 30, kZawgyi);
        // Copied out of the loop's reference, because the presets array is gone by the time the
        // button is clicked.
        const int divisor = p.divisor;
        b->addClickEventListener([this, divisor](engine::Ref*) {
            const int64_t money = myPlayer != nullptr ? myPlayer->money : 0;
            // Divisor 0 stands for all-in and must not reach presetAmount, so it takes the limit
            // directly. The others pass the player's present money, with maxBet as a further
            // argument; without a local player the money counts as 0.
            const int64_t amount = divisor == 0 ? maxBet : BoogyiRules::presetAmount(money, divisor, maxBet);
            sendBet(amount);
            SoundManager::playSFX(kClick);
        });
        bg->addChild(b);
    }

    if (engine::ui::Slider* s = engine::ui::Slider::create()) {
        s->setName("boogyi.slider");
        s->loadBarTexture("img/game/vevi2/slidebar_vevi2_off.png");
        s->loadSlidBallTextures("img/game/vevi2/btn_slide_vevi2.png", "img/game/vevi2/btn_slide_vevi2.png");
        s->loadProgressBarTexture("img/game/vevi2/slidebar_vevi2_on.png");
        s->setScale9Enabled(true);
        // The width is taken from the background's height because the slider is turned by 90
        // degrees below: what is its width here becomes its length along the vertical.
        s->setContentSize(engine::Size(0.75f * bs.height, s->getContentSize().height));
        s->setPercent(BoogyiRules::kRestPercent);
        s->setRotation(-90.f);
        s->addEventListener([this](engine::Ref* sender, engine::ui::Slider::EventType type) {
            percentChangedEvent(sender, static_cast<int>(type));
        });
        s->setPosition(engine::Vec2(0.7f * bs.width, 0.475f * bs.height));
        bg->addChild(s);
        slider = s;
    }
    holder->setVisible(false);
}

// The common end of the all-in, confirm, chip and preset buttons. A positive amount goes to the
// server and the panel closes at once, without waiting for a reply. An amount of zero or less is
// logged and the panel stays open, so the player can choose again.
void BoogyiView::sendBet(int64_t amount) {
    // Checked at the click: a banker or a player with no money leaves no bet to make.
    if (amount <= 0) {
        engine::log("boogyi bet of %lld not sent: the bet limit is %lld", static_cast<long long>(amount),
                    static_cast<long long>(maxBet));
        return;
    }
    SocketSend::sendBetBoogyi(amount);
    resetBkgBet(true);
}

// Puts the panel back to its starting state and hides it: the slider and confirm are off, bet and
// all-in are on. The next time the panel is shown it offers the bet button again, even if it was
// closed with the slider open.
void BoogyiView::resetBkgBet(bool) {
    if (nodeSlide != nullptr) nodeSlide->setVisible(false);
    if (btnConfirm != nullptr) btnConfirm->setVisible(false);
    if (btnBet != nullptr) btnBet->setVisible(true);
    if (btnAllIn != nullptr) btnAllIn->setVisible(true);
    if (bgBet != nullptr) bgBet->setVisible(false);
}

// Sets the range first because setCurrentBet compares the amount with maxBetSlide to choose the
// label; in the other order the label would follow the previous limit. The slider is put back to
// its rest position to match the minimum.
void BoogyiView::setValueSlide(int64_t minimum, int64_t maximum) {
    minBetSlide = minimum;
    maxBetSlide = maximum;
    setCurrentBet(minimum);
    if (slider != nullptr) slider->setPercent(BoogyiRules::kRestPercent);
}

// Stores the amount even if there is no label, since the confirm button sends this member. An
// amount at or above the maximum shows the all-in text: with a maximum of 50000, 49000 is shown as
// a number and 50000 as all-in.
void BoogyiView::setCurrentBet(int64_t amount) {
    currentBetSlide = amount;
    if (lbSlideValue == nullptr) return;
    lbSlideValue->setString(amount >= maxBetSlide ? text("show_lb_allin")
                                                  : StringUtil::formatMoneyNumber(static_cast<double>(amount)));
}

// Follows the slider while it is open: the handle is moved to the snapped position and the amount
// is worked out again. Other slider events, such as the start or end of a drag, are ignored.
void BoogyiView::percentChangedEvent(engine::Ref*, int eventType) {
    if (eventType != static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) || slider == nullptr)
        return;
    const int p = slider->getPercent();
    const int snapped = BoogyiRules::snappedPercent(p);
    if (snapped != p) slider->setPercent(snapped);
    // Uses the percentage read before snapping, together with the range stored by setValueSlide.
    setCurrentBet(BoogyiRules::sliderAmount(p, minBetSlide, maxBetSlide));
}

// Writes the table's number and stake into a single label: the first call creates it, later calls
// just change its text.
void BoogyiView::setInfoTable() {
    int64_t shown = 0;
    // Chooses the text and also fills in shown through the reference, so it has to run before the
    // line is formatted.
    const char* key = BoogyiRules::infoTableKey(stake, shown);
    const std::string line = fmt(key, {static_cast<long long>(tableId), static_cast<long long>(shown)});
    if (lbInfoTable != nullptr) {
        lbInfoTable->setString(line);
        return;
    }
    const engine::Size win = window();
    engine::Label* label = ttfLabel(line, 25);
    label->setName("boogyi.tableLine");
    label->setTextColor(engine::Color4B(128, 128, 128, 255));
    label->setPosition(engine::Vec2(win.width / 2.f, 0.6f * win.height));
    addChild(label);
    lbInfoTable = label;
}

// Records the new banker, sets the bet limit and moves the banker plate to that seat. If the name
// isn't at the table it is still stored, but the limit and the plate stay as they were.
void BoogyiView::setInfoBanher(const std::string& name) {
    nameBanher = name;
    Player* banker = getPlayer(name);
    if (banker == nullptr) return;
    moneyBanher = banker->money;
    const int64_t mine = myPlayer != nullptr ? myPlayer->money : 0;
    // A bet can't exceed what either side has: a banker with 50000 and a local player with 20000
    // give 20000. Without a local player the limit is 0, and sendBet then sends nothing for an
    // all-in.
    maxBet = moneyBanher < mine ? moneyBanher : mine;
    // Drops a placement still waiting from an earlier call, so a quick change of banker moves the
    // plate once, to the latest seat.
    stopAllActionsByTag(kBankerPlateTag);
    engine::Action* place = engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this] {
        // Looked up again by name, because the player may have left during the 0.1 second delay
        // and a pointer kept from before could be dangling.
        Player* seat = getPlayer(nameBanher);
        if (seat == nullptr || spriteBanher == nullptr) return;
        spriteBanher->setPosition(seatAnchor(seat) + engine::Vec2(0.f, 95.f));
        spriteBanher->setVisible(true);
    }));
    place->setTag(kBankerPlateTag);
    runAction(place);
}

// The slot of a seat as an index into the per-slot lists, or -1 for null, for a seat that has left
// the table and for a slot outside 0 to kSlots - 1. Callers have to allow for the -1 before they
// index with it.
int BoogyiView::slotOf(Player* seat) const {
    if (seat == nullptr) return -1;
    // A seat no longer at the table (kept by a result) has no place: the
    // seat mapping would put it on someone else's.
    if (std::find(players.begin(), players.end(), seat) == players.end()) return -1;
    const int slot = getDynamicIndexOf(seat);
    if (slot >= 0 && slot < kSlots) return slot;
    engine::log("boogyi: seat %s has slot %d outside the table: skipped", seat->name.c_str(), slot);
    return -1;
}

// Clears what the slot's bet box, result ribbon and badge still hold from its previous player, so
// a newcomer doesn't inherit them.
void BoogyiView::clearSeatPlace(Player* newcomer) {
    slotitems::clear(slotOf(newcomer), listBoxBet, listBgResult, listBgMultiple);
}

// Takes a slot number directly, unlike seatAnchor and cardAnchor, which start from a player. A
// slot outside the position table gives the zero point instead of reading past its end.
engine::Vec2 BoogyiView::slotPoint(SeatMapping::Extra which, int slot) const {
    const std::vector<engine::Vec2> table = getExtraPos(which);
    if (slot < 0 || static_cast<size_t>(slot) >= table.size()) return engine::Vec2::ZERO;
    return table[static_cast<size_t>(slot)];
}

// The first view position belongs to the local player; an empty table gives the zero point.
engine::Vec2 BoogyiView::localSeatAnchor() const {
    const std::vector<engine::Vec2> table = getViewPos();
    return table.empty() ? engine::Vec2::ZERO : table[0];
}

engine::Vec2 BoogyiView::seatAnchor(Player* seat) const { return getPosDynamic(getViewPos(), getIndexOf(seat)); }

engine::Vec2 BoogyiView::cardAnchor(Player* seat) const {
    return getPosDynamic(getExtraPos(SeatMapping::Extra::CardPosBoogyi), getIndexOf(seat));
}

std::string BoogyiView::text(const char* key) const { return ConfigLoader::getInstance()->CFS(key); }

std::string BoogyiView::fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const {
    return StringUtil::formatValues(text(key), std::vector<StringUtil::FormatArg>(args));
}

// Greets the player once: the flag blocks further calls. It is set even when there is no chat box,
// so the line isn't made up for later.
void BoogyiView::writeWelcomeLine() {
    if (isShowJoinTable) return;
    isShowJoinTable = true;
    if (chatHistory != nullptr) chatHistory->addAleftChat(fmt("vevi2_you_jointable", {static_cast<long long>(stake)}));
}

Card* BoogyiView::makeCard(float baseScale) { return Card::create(baseScale); }

// The local player's cards as plain pointers, in their order and without empty entries, so an
// index here can differ from one in listCard. The list keeps the ownership: the pointers are good
// as long as the cards stay in it. Empty when there is no local player.
std::vector<Card*> BoogyiView::myCards() const {
    std::vector<Card*> out;
    if (myPlayer == nullptr) return out;
    for (const engine::RefPtr<Card>& c : myPlayer->listCard)
        if (c) out.push_back(c.get());
    return out;
}
