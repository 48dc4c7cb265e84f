/*
 * Shows a horizontal strip of mission cards in which a tapped card either starts the phone check
 * or unfolds a panel beside it. initView decides from the configuration which missions appear and
 * how wide a slot is, buildCard adds a card to both listMission and the strip, and buildPanel
 * attaches the hidden panel to it. A card's tag holds its state, 0 for folded and 1 for unfolded,
 * and its user object holds the panel; onClickMission and collapse work with those two alone.
 * Positions in listMission are display positions and differ from mission numbers when a mission is
 * left out.
 */
#include "progress/MissionView.h"

#include <algorithm>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "platform/JavaCall.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "platform/ZRPSocketIO.h"
#include "progress/ProgressRules.h"
#include "progress/ProgressUi.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";

struct Mission {
    const char* title;
    const char* textKey;
    const char* card;
    const char* panel;
};
// The index in this table is the mission number that reward, shownFlags in initView and the
// branches of buildPanel rely on, so a change of order has to be made in all of them. Mission 0
// has no panel picture because buildPanel is not called for it.
const Mission kMissions[] = {
    {"VERIFY ACOUNT", "txt_info_verify_acc", "img/popups/mission/bkg_verify_acc.png", ""},
    {"SHARE CODE", "txt_info_share_code", "img/popups/mission/bkg_share_code.png",
     "img/popups/mission/bkg_info_share_code.png"},
    {"SHARE PHOTO", "txt_info_share_photo", "img/popups/mission/bkg_share_photo.png",
     "img/popups/mission/bkg_info_share_photo.png"},
    {"CONTACT ADMIN", "txt_info_contact_admin", "img/popups/mission/bkg_contact_admin.png",
     "img/popups/mission/bkg_info_contact_admin.png"},
};

std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
void click() { SoundManager::playSFX("sounds/click.mp3", false); }
std::string n3(long long value) { return StringUtil::formatNumber(value, 3); }
// The stored value 0 means English, and so does a missing entry, because 0 is the default. It only
// decides about highlighting and the scale of one caption here.
bool english() { return engine::KeyValueStore::getInstance()->getIntegerForKey("language_en", 0) == 0; }

// A behaviour event named by the action and the screen beneath.
void report(const char* format) {
    ZRPSocketIO::getInstance()->emitSIOCCC(
        "behavior", StringUtil::formatText(format, {GamePlayManager::getInstance()->getCurrentSceneName()}));
}

// The amount shown on the card. buildPanel reads the same configuration fields for its texts, so
// card and panel agree; any number above 2 gives the contact reward.
int64_t reward(int mission) {
    const GameConfigManager* c = config();
    switch (mission) {
        case 0:
            return c->agVerify;
        case 1:
            return c->agInvite;
        case 2:
            return c->agShareImg;
        default:
            return c->agContactAd;
    }
}

engine::Label* boldLabel(const std::string& value, float size) {
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    label->enableBold();
    return label;
}

}  // namespace

engine::TreePtr<MissionView> MissionView::instance;

// A live popup is returned unchanged and the effect is ignored, so its cards and amounts are still
// those of the time it was built.
MissionView* MissionView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<MissionView>(effect);
}

// Lets go of the live instance; without this create would go on returning the released popup.
void MissionView::onRelease() { forgetInstance(this); }

bool MissionView::initView() {
    setName("MissionView");
    if (btnOutside != nullptr) btnOutside->addClickEventListener([](engine::Ref*) {});
    setTitle(text("txt_mission"));
    setPopupFull(false, false);
    if (bgPopup == nullptr) return false;
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const engine::Size frame = bgPopup->getContentSize();
    // This height drives the vertical layout of the whole screen. The title bar's own height
    // replaces the default of 100 when the bar exists and has a size, even though the bar itself
    // is then hidden.
    float barHeight = 100.f;
    if (bgTitle != nullptr) {
        bgTitle->setTexture("img/popups/mission/bkg_top.png");
        barHeight = bgTitle->getContentSize().height > 0.f ? bgTitle->getContentSize().height : barHeight;
        bgTitle->setContentSize(engine::Size(win.width, barHeight));
        bgTitle->setPosition(frame.width / 2.f, frame.height - barHeight / 2.f);
        bgTitle->setVisible(false);
    }
    if (lbTitle != nullptr) lbTitle->setPositionX(lbTitle->getPositionX() - 10.f);

    engine::Scale9Sprite* box = progressui::nineSlice("img/popups/base/bkg_title_popup_full.png");
    box->setName("moneyBox");
    // The width follows the screen in the ratio 350 to 1280, so it is 350 at a visible width of
    // 1280 and 525 at 1920.
    box->setContentSize(engine::Size(win.width * 350.f / 1280.f, box->getContentSize().height));
    box->setPosition(win.width - 0.3f * box->getContentSize().width, win.height - 0.7f * barHeight);
    bgPopup->addChild(box);
    // Used as the centre of the chip picture, and the amount starts 40 to the right of it whether
    // or not the picture could be loaded.
    float iconX = 30.f;
    if (engine::Sprite* chip = engine::Sprite::create("img/gamelistnew/icon_chip.png")) {
        chip->setPosition(iconX, box->getContentSize().height / 2.f);
        box->addChild(chip);
    }
    engine::Label* money = engine::Label::createWithTTF(n3(GamePlayManager::getInstance()->user->ag), kFont, 25.f);
    money->setName("lbMoney");
    // Anchored at the left, so a longer amount grows to the right and never over the chip.
    money->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    money->setPosition(iconX + 40.f, box->getContentSize().height / 2.f);
    box->addChild(money);
    lbMoney = money;

    engine::ui::ListView* strip = engine::ui::ListView::create();
    strip->setName("listViewMission");
    strip->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    strip->setBounceEnabled(true);
    strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The strip is two bar heights shorter than the screen and starts 0.8 bar heights above the
    // bottom. With a height of 720 and a bar of 100 it is 520 high and spans 80 to 600.
    strip->setContentSize(engine::Size(win.width, win.height - 2.f * barHeight));
    strip->setPosition(engine::Vec2(win.width / 2.f, 0.8f * barHeight + strip->getContentSize().height / 2.f));
    bgPopup->addChild(strip);
    listViewMission = strip;

    const GameConfigManager* c = config();
    // The phone check is offered only when it is switched on and no number is known yet. The
    // result is stored because onClickMission needs to know whether the first card is the phone
    // check, so it must keep describing the cards as they were built.
    isVerifyPending = c->phoneNumber.empty() && c->is_verify;
    // Counts the cards before they are built, as each one needs the slot width. is_bl_fb counts
    // double because it switches on both the photo and the contact mission. The sum has to match
    // the number of true entries in shownFlags.
    const int shown = (isVerifyPending ? 1 : 0) + (c->isShowMaiv ? 1 : 0) + (c->is_bl_fb ? 2 : 0);
    // The cards share the strip's width equally: three cards on 1280 get about 426.7 each. The
    // lower limit of 1 avoids a division by zero when no mission is shown. _slot has to be set
    // before buildCard, and collapse uses it later to restore the width.
    _slot = engine::Size(strip->getContentSize().width / std::max(shown, 1), strip->getContentSize().height);
    const bool shownFlags[] = {isVerifyPending, c->isShowMaiv, c->is_bl_fb, c->is_bl_fb};
    float delay = 0.f;
    for (int mission = 0; mission < 4; ++mission) {
        if (!shownFlags[mission]) continue;
        // The delay grows only for cards that are shown, so they appear one after another without
        // a gap: the first after 0.2 seconds, the second after 0.4.
        delay += 0.2f;
        buildCard(mission, delay);
    }
    return true;
}

// Builds one card inside a list item of slot size. The item is what the strip arranges, while the
// card is a child that can be moved inside it, and unfolding depends on that separation.
void MissionView::buildCard(int mission, float delay) {
    const Mission& m = kMissions[mission];
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setName("missionItem" + std::to_string(mission));
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setContentSize(_slot);
    engine::ui::Button* card = engine::ui::Button::create(m.card);
    card->setName("missionCard" + std::to_string(mission));
    // Starts folded, matching the panel that buildPanel creates hidden.
    card->setTag(0);
    // The mission number itself is stored in the pointer value. It does not point to memory, so it
    // must never be dereferenced or freed.
    card->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(mission)));
    card->setPosition(engine::Vec2(_slot.width / 2.f, _slot.height / 2.f));
    card->addClickEventListener([this](engine::Ref* sender) { onClickMission(sender); });
    item->addChild(card);
    const engine::Size size = card->getContentSize();

    engine::Label* info = engine::Label::createWithTTF(text(m.textKey), kFont, 20.f);
    info->setLineHeight(5.f);
    info->enableOutline(engine::Color4B::BLACK, 1);
    info->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    info->setMaxLineWidth(0.9f * size.width);
    // Anchored at the top edge, so wrapped lines grow downwards from 0.34 of the card's height.
    info->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    info->setPosition(size.width / 2.f, 0.34f * size.height);
    card->addChild(info);
    engine::Label* title = boldLabel(m.title, 35.f);
    title->setName("lbTitle");
    title->setLineHeight(5.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    title->setMaxLineWidth(0.96f * size.width);
    title->setPosition(size.width / 2.f, size.height - title->getContentSize().height);
    card->addChild(title);
    engine::Label* prize = engine::Label::createWithTTF(n3(reward(mission)), kFont, 30.f);
    prize->setName("lbReward");
    prize->setTextColor(engine::Color4B(255, 255, 0, 255));
    prize->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    prize->setPosition(0.4f * size.width, 1.3f * prize->getContentSize().height);
    card->addChild(prize);

    // The card enters listMission and its item enters the strip together, so an index in one is
    // valid in the other. onClickMission depends on this when it jumps to the picked item.
    listMission.emplace_back(card);
    if (listViewMission != nullptr) listViewMission->pushBackCustomItem(item);
    // The card starts at scale zero and grows to full size after its delay. Its content size is
    // not affected by the scale, so the panel can be laid out from it right away.
    card->setScale(0.f);
    card->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                             engine::EaseIn::create(engine::ScaleTo::create(0.2f, 1.f), 1.f), nullptr));
    // The phone check has no panel; its card keeps an empty user object, and a tap on it is
    // handled separately.
    if (mission >= 1) buildPanel(mission, card);
}

// Builds the hidden panel of a card. The panel is a child of the card, so it moves and scales with
// it, and it is registered as the card's user object for later showing and hiding. Mission 1 is
// finished in its own branch; missions 2 and 3 share the code after it.
void MissionView::buildPanel(int mission, engine::ui::Button* card) {
    const engine::Size cs = card->getContentSize();
    engine::Scale9Sprite* panel = progressui::nineSlice(kMissions[mission].panel);
    // An empty sprite replaces a missing picture, so the texts and buttons below still have a
    // parent with a size.
    if (panel == nullptr) panel = engine::Scale9Sprite::create();
    panel->setName("missionPanel" + std::to_string(mission));
    panel->setContentSize(engine::Size(500.f, cs.height - 40.f));
    // The panel is 500 wide, so a centre 250 past the card's right edge makes the two touch. A
    // card 300 wide is followed by a panel from 300 to 800.
    panel->setPosition(cs.width + 250.f, cs.height / 2.f);
    panel->setVisible(false);
    card->addChild(panel);
    card->setUserObject(panel);
    const engine::Size ps = panel->getContentSize();
    const GameConfigManager* c = config();
    const bool inEnglish = english();

    if (mission == 1) {
        const std::string a = n3(c->agInvite);
        const std::string f = n3(c->agInviteFr);
        const std::string code = std::to_string(GamePlayManager::getInstance()->user->pid);
        // This one string is shown twice, on the strip across the card and in large type in the
        // panel, so the code can be read while the card is folded.
        const std::string yourCode = StringUtil::formatText(text("txt_your_code"), {code});
        engine::Scale9Sprite* strip = progressui::nineSlice("img/popups/profile/bgr_info_id.png");
        if (strip == nullptr) strip = engine::Scale9Sprite::create();
        strip->setContentSize(engine::Size(cs.width - 50.f, 45.f));
        strip->setPosition(cs.width / 2.f, 0.45f * cs.height);
        card->addChild(strip);
        engine::Label* stripCode = Util::addButtonName(strip, yourCode, 22, kFont);
        if (stripCode != nullptr) stripCode->setName("lbCardCode");
        engine::Label* rewards = boldLabel(text("txt_the_rewards"), 23.f);
        rewards->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        rewards->setPosition(10.f, 0.6f * ps.height);
        panel->addChild(rewards);
        const std::string chips = StringUtil::formatText(text("txt_your_chips"), {a, f});
        engine::Label* chipsLabel = boldLabel(chips, 23.f);
        chipsLabel->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        chipsLabel->setPosition(ps.width / 2.f, 0.47f * ps.height);
        panel->addChild(chipsLabel);
        // The highlight is for English only and is computed from the string in the label; the
        // reward of the inviter and that of the friend are marked one after the other.
        if (inEnglish) {
            progressui::colourLetters(chipsLabel, progress::occurrences(chips, a, 1));
            progressui::colourLetters(chipsLabel, progress::occurrences(chips, f, 1));
        }
        engine::ui::Button* facebook = engine::ui::Button::create("img/popups/base/btn_blue.png");
        facebook->setName("btnShareCodeFb");
        facebook->setScale9Enabled(true);
        facebook->setContentSize(engine::Size(0.4f * ps.width, facebook->getVirtualRendererSize().height));
        const engine::Size bs = facebook->getContentSize();
        // The two buttons leave 40 between them around the middle. In a panel 500 wide each is 200
        // wide, with centres at 130 and 370, and their lower edges are 10 above the panel's
        // bottom.
        facebook->setPosition(engine::Vec2(ps.width / 2.f - bs.width / 2.f - 20.f, bs.height / 2.f + 10.f));
        Util::addButtonName(facebook, text("invite_friend_tab1"), 30, kFont, engine::Color3B::WHITE,
                            engine::Vec2(0.65f * bs.width, bs.height * 0.45f));
        if (engine::Scale9Sprite* icon = engine::Scale9Sprite::create("img/popups/mission/icon_facebook.png")) {
            icon->setPosition(icon->getContentSize().width - 5.f, bs.height / 2.f);
            facebook->addChild(icon);
        }
        // The code is copied into the handler, so it stays the one read when the panel was built.
        // The message button instead reads the id and the configuration at the moment of the tap.
        facebook->addClickEventListener([code](engine::Ref*) {
            report("ClickShareCodeFb_%s");
            click();
            V2Utils::onShareFacebookWithData("img/popups/mission/mygame.jpg", code);
        });
        panel->addChild(facebook);
        engine::ui::Button* sms = engine::ui::Button::create("img/popups/base/btn_green.png");
        sms->setName("btnShareCodeSms");
        sms->setScale9Enabled(true);
        sms->setContentSize(bs);
        sms->setPosition(engine::Vec2(ps.width / 2.f + bs.width / 2.f + 20.f, facebook->getPosition().y));
        if (engine::Label* caption =
                Util::addButtonNameSprite(sms, "img/gamelistnew/btn_mail.png", text("friend_message"), 30)) {
            caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            caption->setPositionX(0.6f * bs.width);
        }
        sms->addClickEventListener([](engine::Ref*) {
            report("ClickShareCodeSms_%s");
            click();
            const GameConfigManager* cfg = config();
            V2Utils::sendShareRefrenceCode(progress::shareCodeMessage(
                cfg->hashTagInviteCode, GamePlayManager::getInstance()->user->pid, cfg->u_rate));
        });
        panel->addChild(sms);
        engine::Label* big = boldLabel(yourCode, 34.f);
        big->setName("lbYourCode");
        // The large code stands directly on the upper edge of the buttons, so it has to be placed
        // after the button's height and position are known.
        big->setPosition(ps.width / 2.f,
                         facebook->getPosition().y + bs.height / 2.f + big->getContentSize().height / 2.f);
        panel->addChild(big);
        if (inEnglish) {
            progressui::colourLetters(big, progress::occurrences(yourCode, code, 1));
            progressui::colourLetters(stripCode, progress::occurrences(yourCode, code, 1));
        }
        // This mission can be shown while is_bl_fb is off. The button is then hidden, not left
        // out, because the others were positioned from it, and the message button moves to the
        // middle.
        if (!c->is_bl_fb) {
            facebook->setVisible(false);
            sms->setPositionX(ps.width / 2.f);
        }
        return;
    }

    const bool photo = mission == 2;
    const std::string amount = n3(photo ? c->agShareImg : c->agContactAd);
    engine::ui::Button* action = engine::ui::Button::create("img/popups/base/btn_blue.png");
    action->setName(photo ? "btnSharePhoto" : "btnContactAdmin");
    if (photo) {
        if (engine::Sprite* picture = engine::Sprite::create("img/popups/mission/bkg_ads_share_photo.png")) {
            picture->setScale(0.32f);
            picture->setPosition(ps.width / 2.f, 0.69f * ps.height);
            panel->addChild(picture);
        }
        action->setScale9Enabled(true);  // sized explicitly
        // The height is taken from the button picture, less 10, and the width is half the panel's.
        action->setContentSize(engine::Size(ps.width / 2.f, action->getVirtualRendererSize().height - 10.f));
        action->setPosition(engine::Vec2(ps.width / 2.f, 0.32f * ps.height));
        Util::addButtonName(action, text("txt_share_photo"), 30, kFont);
        action->addClickEventListener([](engine::Ref*) {
            report("ClickSharePhoto_%s");
            click();
            V2Utils::onShareFacebookWithImage("img/popups/mission/bkg_ads_share_photo.png");
        });
    } else {
        // Tracks the lower edge of the picture so that the button can follow it. If the picture is
        // missing, the button moves up to the place just under the panel's top.
        float pictureBottom = ps.height - 10.f;
        if (engine::Sprite* picture = engine::Sprite::create("img/popups/mission/bkg_ads_chat_facebook.png")) {
            const float h = picture->getContentSize().height;
            picture->setPosition(ps.width / 2.f, ps.height - h / 2.f - 10.f);
            panel->addChild(picture);
            pictureBottom = ps.height - h - 10.f;
        }
        action->setScale9Enabled(true);
        action->setContentSize(engine::Size(ps.width / 2.f, action->getVirtualRendererSize().height));
        // The button's top is 10 below the picture. With a panel 400 high, a picture of 200 and a
        // button of 60, the picture ends at 190 and the button's centre is 190 - 10 - 30 = 150.
        action->setPosition(engine::Vec2(ps.width / 2.f, pictureBottom - 10.f - action->getContentSize().height / 2.f));
        if (engine::Label* caption = Util::addButtonName(action, text("txt_contact_admin"), 27, kFont))
            if (!inEnglish) caption->setScale(0.8f);
        action->addClickEventListener([](engine::Ref*) {
            report("ClickContact_%s");
            click();
            V2Utils::openMessageFacebookSupport();
        });
    }
    panel->addChild(action);
    const std::string message =
        StringUtil::formatText(text(photo ? "txt_msg_share_photo" : "txt_msg_contact_admin"), {amount});
    engine::Label* label = boldLabel(message, 20.f);
    label->setName("lbMessage");
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setMaxLineWidth(0.94f * ps.width);
    // The lower edge stays 30 above the panel's bottom and extra lines grow upwards; the maximum
    // line width is set first because it determines the height used here.
    label->setPosition(ps.width / 2.f, label->getContentSize().height / 2.f + 30.f);
    panel->addChild(label);
    if (inEnglish) progressui::colourLetters(label, progress::occurrences(message, amount, 1));
}

// Returns a card to its folded state: tag 0, item at slot width, card centred in it and panel
// hidden. It may be called on a card that is already folded, which changes nothing. The strip is
// not laid out again here; onClickMission does that once after all cards are updated.
void MissionView::collapse(engine::ui::Button* card) {
    card->setTag(0);
    if (engine::Node* item = card->getParent()) {
        item->setContentSize(_slot);
        card->setPositionX(item->getContentSize().width / 2.f);
    }
    // A card without a panel gives a null user object, for which the cast yields null, so nothing
    // is hidden.
    if (auto* panel = dynamic_cast<engine::Node*>(card->getUserObject())) panel->setVisible(false);
}

// Works like an accordion: a tap folds all other cards and then toggles the tapped one, so at most
// one panel is open. With the phone check pending, card 0 starts the verification instead.
void MissionView::onClickMission(engine::Ref* sender) {
    click();
    size_t picked = 0;
    for (size_t i = 0; i < listMission.size(); ++i) {
        // The phone check card never unfolds, so it is passed over. A tap on it leaves picked at
        // 0, and that is how it is recognised below.
        if (i == 0 && isVerifyPending) continue;
        engine::ui::Button* card = listMission[i];
        if (card == nullptr) continue;
        if (card == sender)
            picked = i;
        else
            collapse(card);
    }
    // The flag is needed beside the index: when no phone check is pending, index 0 is an ordinary
    // card and goes on to the toggle.
    if (picked == 0 && isVerifyPending) {
        report("ClickVerify_%s");
        JavaCall::verifyPhoneNumber();
    } else if (picked < listMission.size() && listMission[picked] != nullptr) {
        engine::ui::Button* card = listMission[picked];
        // A second tap on an unfolded card folds it again.
        if (card->getTag() != 0) {
            collapse(card);
        } else if (auto* panel = dynamic_cast<engine::Node*>(card->getUserObject())) {
            card->setTag(1);
            const engine::Size cs = card->getContentSize();
            if (engine::Node* item = card->getParent())
                item->setContentSize(engine::Size(cs.width + panel->getContentSize().width, _slot.height));
            panel->setVisible(true);
            card->setPositionX(cs.width / 2.f);
        }
    }
    if (listViewMission != nullptr) {
        // Item widths may have just changed, so the strip is arranged again before the jump;
        // otherwise the target position could come from the old widths. The two 0.5 points bring
        // the middle of the item to the middle of the strip.
        listViewMission->forceDoLayout();
        listViewMission->jumpToItem(static_cast<ssize_t>(picked), engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f, 0.5f));
    }
}
