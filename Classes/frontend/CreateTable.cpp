/*
 * Builds the popup's widgets over the game's live list of bet levels and sends the request for a
 * table of the chosen stake. The slider, the step buttons and refreshLevels change indexLevel and
 * then call updateInfo, which brings the index into range, redraws the widgets and records the
 * displayed stake in shownStake. onClickCreate reads the level again and sends it only when it
 * still equals shownStake and the player can afford it. Otherwise it goes back through
 * refreshLevels and waits for another press.
 */
#include "frontend/CreateTable.h"

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "platform/ZRPSocketIO.h"
#include "ui/GameUIManager.h"

namespace {

const char* const kFont = "fonts/Zawgyi_One.ttf";
const char* const kDarkBox = "img/popups/base/bkg_popup_dark.png";
const char* const kBar = "img/popups/createtable/bkg_bar.png";
const char* const kWarningBar = "img/popups/createtable/bkg_warning_bar.png";
const char* const kCircle = "img/popups/createtable/btn_circle.png";

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// Refers to the manager's own list, not a copy, so the size and the entries are those of the
// moment of the call.
const std::vector<LtvData>& levels() { return GameConfigManager::getInstance()->listLtvData; }

engine::Label* boxLabel(engine::Node* box, const std::string& value, bool right, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithTTF(value, kFont, 30.f);
    label->setTextColor(engine::Color4B(colour));
    const engine::Size size = box->getContentSize();
    // The label is anchored at the edge it sits by, so a longer text grows towards the middle and
    // the 20 px margin stays the same.
    label->setAnchorPoint(engine::Vec2(right ? 1.f : 0.f, 0.5f));
    label->setPosition(engine::Vec2(right ? size.width - 20.f : 20.f, size.height / 2.f));
    box->addChild(label);
    return label;
}

engine::Scale9Sprite* darkBox(const engine::Size& size) {
    engine::Scale9Sprite* box = engine::Scale9Sprite::create(kDarkBox);
    // A missing picture gives an empty sprite, so callers can use the result without a null check.
    if (box == nullptr) box = engine::Scale9Sprite::create();
    box->setContentSize(size);
    return box;
}

}  // namespace

engine::TreePtr<CreateTable> CreateTable::instance;

CreateTable* CreateTable::create(EFFECT_TYPE effect) {
    // While a popup is open a second request gets that one, and the effect passed with it is not
    // used.
    if (instance != nullptr) return instance;
    return createInstance<CreateTable>(effect);
}

void CreateTable::onRelease() { forgetInstance(this); }

bool CreateTable::initView() {
    setName("CreateTable");
    TrackingManager::SendTracking(ClickCreateInTable_, "");
    setTitle(text("txt_create_table"));
    if (bgContent != nullptr) bgContent->setVisible(true);
    // What follows is laid out inside the popup's frame, so without a frame the build stops here
    // and reports failure.
    if (bgPopup == nullptr) return false;
    engine::Node* frame = bgPopup;
    const engine::Size frameSize = frame->getContentSize();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    const engine::Size boxSize(0.4f * frameSize.width, 60.f);
    engine::Scale9Sprite* need = darkBox(boxSize);
    need->setName("bgMinMoney");
    // The tag holds the look: 0 normal, 1 warning. updateInfo compares it to change the colour or
    // the texture only when the state flips.
    need->setTag(0);
    // The two boxes lie 10 px to either side of the frame's middle, which leaves 20 px between
    // them.
    need->setPosition(engine::Vec2(frameSize.width / 2.f - boxSize.width / 2.f - 10.f, frameSize.height - boxSize.height));
    frame->addChild(need);
    bgMinMoney = need;
    boxLabel(need, text("txt_cretble_min_chip"), false, engine::Color3B::WHITE);
    lbMinMoney = boxLabel(need, "100", true, engine::Color3B::YELLOW);

    engine::Scale9Sprite* own = darkBox(boxSize);
    own->setPosition(engine::Vec2(frameSize.width / 2.f + boxSize.width / 2.f + 10.f, need->getPosition().y));
    frame->addChild(own);
    boxLabel(own, text("gold"), false, engine::Color3B::WHITE);
    boxLabel(own, StringUtil::formatNumber(GamePlayManager::getInstance()->user->ag, 3), true, engine::Color3B::YELLOW);

    // The slider has one step per level, so its percent is the level index itself: 8 levels give a
    // maximum of 7, and an empty list gives -1.
    maxIndexLevel = static_cast<int32_t>(levels().size()) - 1;

    engine::ui::Slider* slider = engine::ui::Slider::create();
    slider->setName("sliderStake");
    slider->setTag(0);
    slider->loadBarTexture(kDarkBox);
    slider->loadProgressBarTexture(kBar);
    slider->loadSlidBallTextures("img/popups/createtable/bkg_slid_ball.png");
    slider->setScale9Enabled(true);
    slider->setContentSize(engine::Size(frameSize.width / 2.f, slider->getContentSize().height));
    slider->setMaxPercent(maxIndexLevel);
    slider->addEventListener(
        [this](engine::Ref* s, engine::ui::Slider::EventType type) { updateSlider(s, static_cast<int>(type)); });
    slider->setPosition(engine::Vec2(frameSize.width / 2.f, frameSize.height / 2.f));
    frame->addChild(slider);
    sliderStake = slider;
    // The stake plate rides on the ball.
    if (engine::Node* ball = slider->getSlidBallRenderer()) {
        engine::Node* plate = engine::Sprite::create("img/popups/createtable/bkg_money_create_table.png");
        if (plate == nullptr) plate = engine::Node::create();
        const engine::Size ballSize = ball->getContentSize();
        // The plate is a child of the ball, so this is in the ball's coordinates: the plate's
        // lower edge rests on the ball's upper edge and moves with it.
        plate->setPosition(engine::Vec2(ballSize.width / 2.f, ballSize.height + plate->getContentSize().height / 2.f));
        ball->addChild(plate);
        engine::Label* stake = engine::Label::createWithTTF("100", kFont, 30.f);
        stake->setName("lbStake");
        stake->setPosition(engine::Vec2(plate->getContentSize().width / 2.f, plate->getContentSize().height / 2.f));
        plate->addChild(stake);
        lbStake = stake;
    }

    // The tag carries the direction to onClickSubAdd: 0 is the minus button on the left, 1 the
    // plus button on the right.
    for (int tag = 0; tag < 2; ++tag) {
        engine::ui::Button* step = engine::ui::Button::create(kCircle);
        step->setName(tag == 0 ? "btnSub" : "btnAdd");
        step->setTag(tag);
        Util::addButtonName(step, tag == 0 ? "-" : "+", 40, kFont);
        step->addClickEventListener([this](engine::Ref* s) { onClickSubAdd(s); });
        const float width = step->getContentSize().width;
        step->setPosition(engine::Vec2(tag == 0 ? 0.85f * width : frameSize.width - 0.85f * width, slider->getPosition().y));
        frame->addChild(step);
        (tag == 0 ? btnSub : btnAdd) = step;
    }

    engine::ui::Button* ok = engine::ui::Button::create("img/popups/base/btn_blue.png");
    ok->setName("btnCreate");
    ok->setScale9Enabled(true);
    // The width follows the visible width: 200 px at 1280, 150 px at 960.
    ok->setContentSize(engine::Size(win.width * 200.f / 1280.f, ok->getContentSize().height));
    ok->setPosition(engine::Vec2(frameSize.width / 2.f, ok->getContentSize().height / 2.f + 10.f));
    Util::addButtonName(ok, text("ok"), 30, kFont);
    ok->addClickEventListener([this](engine::Ref* s) { onClickCreate(s); });
    frame->addChild(ok);
    btnCreate = ok;

    // This comes last because updateInfo writes to the widgets made above and replaces their
    // starting texts with the first level's values.
    indexLevel = 0;
    updateInfo();
    return true;
}

void CreateTable::updateSlider(engine::Ref*, int eventType) {
    if (eventType != static_cast<int>(engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) || sliderStake == nullptr)
        return;
    indexLevel = sliderStake->getPercent();
    updateInfo();
}

void CreateTable::onClickSubAdd(engine::Ref* sender) {
    SoundManager::playSFX("sounds/click.mp3");
    if (levels().empty()) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The index may step outside the list here. updateInfo brings it back into range before a
    // level is read.
    indexLevel += node != nullptr && node->getTag() == 1 ? 1 : -1;
    updateInfo();
}

// The index is clamped first and the shown stake looked up after it, so a match wins over the
// clamp. With index 4 and 500 on show, a new list of 100, 500, 1000 clamps to 2 and then settles
// on 1. Without a 500 it would stay on 2.
void CreateTable::refreshLevels() {
    const std::vector<LtvData>& list = levels();
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    if (indexLevel > last) indexLevel = last;
    if (indexLevel < 0) indexLevel = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].mark == shownStake) {
            indexLevel = static_cast<int32_t>(i);
            break;
        }
    }
    updateInfo();
}

void CreateTable::updateInfo() {
    const std::vector<LtvData>& list = levels();
    if (list.empty()) {
        // No levels (any more): the start look, and the stake of 100.
        indexLevel = 0;
        maxIndexLevel = -1;
        // onClickCreate falls back to the same figure when the list is empty, so the two agree and
        // the request for 100 can go out.
        shownStake = kNoLevelStake;
        if (sliderStake != nullptr) sliderStake->setMaxPercent(-1);
        if (lbMinMoney != nullptr) lbMinMoney->setString(std::to_string(kNoLevelStake));
        if (lbStake != nullptr) lbStake->setString(std::to_string(kNoLevelStake));
        if (bgMinMoney != nullptr && bgMinMoney->getTag() == 1) {
            bgMinMoney->setColor(engine::Color3B::WHITE);
            bgMinMoney->setTag(0);
        }
        if (sliderStake != nullptr && sliderStake->getTag() == 1) {
            sliderStake->loadProgressBarTexture(kBar);
            sliderStake->setTag(0);
        }
        if (btnCreate != nullptr) btnCreate->setEnabled(true);
        return;
    }
    // The list may have been replaced since the popup was built.
    const int32_t last = static_cast<int32_t>(list.size()) - 1;
    if (btnSub != nullptr && btnAdd != nullptr) {
        btnSub->setEnabled(indexLevel >= 1);
        btnAdd->setEnabled(indexLevel < 1 || indexLevel < last);
    }
    if (indexLevel < 0) indexLevel = 0;
    if (indexLevel > last) indexLevel = last;
    // The slider reaches the levels there are now.
    maxIndexLevel = last;
    if (sliderStake != nullptr) {
        // The range is set before the position, so that the index is placed against the present
        // number of levels.
        sliderStake->setMaxPercent(last);
        sliderStake->setPercent(indexLevel);
    }
    // The index is valid here: an empty list has returned above, and the clamp has cut an index of
    // 6 down to 2 if just three levels remain.
    const LtvData& level = list[static_cast<size_t>(indexLevel)];
    // Recorded together with the labels below, because onClickCreate takes this as the stake the
    // player has seen and agreed to.
    shownStake = level.mark;
    if (lbMinMoney != nullptr) lbMinMoney->setString(StringUtil::formatNumber(level.minAgCon, 3));
    if (lbStake != nullptr) lbStake->setString(StringUtil::formatMoneyNumber(static_cast<double>(level.mark)));
    // Holding exactly the required amount is enough: with 1000 required, 1000 chips pass and 999
    // give the warning look and a disabled create button.
    const bool short_ = GamePlayManager::getInstance()->user->ag < level.minAgCon;
    if (bgMinMoney != nullptr) {
        if (short_ && bgMinMoney->getTag() == 0) bgMinMoney->setColor(engine::Color3B::RED);
        if (!short_ && bgMinMoney->getTag() == 1) bgMinMoney->setColor(engine::Color3B::WHITE);
        bgMinMoney->setTag(short_ ? 1 : 0);
    }
    if (sliderStake != nullptr) {
        if (short_ && sliderStake->getTag() == 0) sliderStake->loadProgressBarTexture(kWarningBar);
        if (!short_ && sliderStake->getTag() == 1) sliderStake->loadProgressBarTexture(kBar);
        sliderStake->setTag(short_ ? 1 : 0);
    }
    if (btnCreate != nullptr) btnCreate->setEnabled(!short_);
}

void CreateTable::onClickCreate(engine::Ref*) {
    SoundManager::playSFX("sounds/click.mp3");
    // An index outside the present list leaves this at 100, which then goes out only if the popup
    // is showing 100 as well.
    long long stake = kNoLevelStake;
    bool shortOfMoney = false;
    const std::vector<LtvData>& list = levels();
    if (indexLevel >= 0 && static_cast<size_t>(indexLevel) < list.size()) {
        const LtvData& level = list[static_cast<size_t>(indexLevel)];
        stake = level.mark;
        // The chips are compared again at the press, since the balance may have changed after
        // updateInfo last set the button.
        shortOfMoney = GamePlayManager::getInstance()->user->ag < level.minAgCon;
    }
    // Only the stake on show goes out: levels replaced under the popup are
    // shown first, and the player confirms again.
    if (stake != shownStake || shortOfMoney) {
        engine::log("create table: the levels changed under the popup; not sent");
        // If 500 is on show and the same index now means 1000, nothing is sent. The popup returns
        // to 500 where the new list has it, or shows another level, and the next press is checked
        // against that.
        refreshLevels();
        return;
    }
    GameUIManager* ui = GameUIManager::getInstance();
    ui->showProgressLayer(true, 10.f);
    ZRPSocketIO::getInstance()->emitSIOCCC("test",
                                           "ActionPlayCreate_" + std::to_string(GamePlayManager::getInstance()->curGameId));
    SocketSend::sendCreateTable(stake);
    ui->showProgressLayer(false, 20.f);
}
