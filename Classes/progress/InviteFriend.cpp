/*
 * Builds a two-page popup once and afterwards only switches which page is visible. initView sizes
 * the content panel first, then initTab creates the tabs and initContent creates a page per tab,
 * because the pages copy the panel's size and are matched to the tabs by index. onClickTab is the
 * switch for both user taps and the opening state. Amounts and the player's id are read while the
 * pages are built, so the texts keep the values of that moment until a new popup is made.
 */
#include "progress/InviteFriend.h"

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/Util.h"
#include "platform/V2Utils.h"
#include "progress/ProgressRules.h"
#include "progress/ProgressUi.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";

// Looks up the text for the key in the loaded configuration; the layout below measures labels made
// from these texts, so longer wording moves its neighbours.
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
void click() { SoundManager::playSFX("sounds/click.mp3", false); }

// Makes a button with its caption right of the centre, at 0.6 of the width, to leave room for an
// icon on the left. The caller still has to name it, place it, give it a handler and add it to a
// parent.
engine::ui::Button* shareButton(const char* image, const engine::Size& size, const std::string& caption,
                                const char* icon) {
    engine::ui::Button* button = engine::ui::Button::create(image);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    Util::addButtonName(button, caption, 30, kFont, engine::Color3B::WHITE,
                        engine::Vec2(0.6f * size.width, size.height * 0.45f));
    // A missing icon picture leaves a button with just its caption. The icon's centre is one icon
    // width from the left edge, so a 40 wide icon covers 20 to 60.
    if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
        sprite->setPosition(sprite->getContentSize().width, size.height / 2.f);
        button->addChild(sprite);
    }
    return button;
}

}  // namespace

engine::TreePtr<InviteFriend> InviteFriend::instance;

// While a popup is live the effect argument is ignored and the same object is returned, with the
// page it is showing.
InviteFriend* InviteFriend::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<InviteFriend>(effect);
}

// create returns instance for as long as it is set, so a released popup has to be forgotten here
// before a new one can be built.
void InviteFriend::onRelease() { forgetInstance(this); }

// Returns false when the base popup has no frame or content panel, before anything is measured or
// added to them.
bool InviteFriend::initView() {
    setName("InviteFriend");
    if (btnClose != nullptr) btnClose->setName("btnCloseInvite");
    setTitle(text("txt_invite_fr"));
    if (bgPopup == nullptr || bgContent == nullptr) return false;
    const engine::Size frame = bgPopup->getContentSize();
    bgContent->setTexture("img/popups/base/bkg_popup_dark.png");
    bgContent->setVisible(true);
    // The panel leaves 20 at each side, 95 at the top for the title and 20 at the bottom. With a
    // frame 600 high it is 485 high, its centre is at 600 - 242.5 - 95 = 262.5, and it spans 20 to
    // 505.
    bgContent->setContentSize(engine::Size(frame.width - 40.f, frame.height - 115.f));
    bgContent->setPosition(frame.width / 2.f, frame.height - bgContent->getContentSize().height / 2.f - 95.f);
    // The order matters: initContent makes one page for each entry that initTab puts in listTab,
    // and does nothing further when that list is empty.
    initTab();
    initContent();
    if (!listTab.empty()) onClickTab(listTab[0]);
    // This second call decides the opening page, since each call hides the pages that were not
    // picked. With fewer than two tabs it passes null, which matches no tab and hides every page.
    onClickTab(listTab.size() > 1 ? listTab[1].get() : nullptr);
    if (nodeTab != nullptr) nodeTab->setVisible(false);
    return true;
}

void InviteFriend::initTab() {
    const engine::Size frame = bgPopup->getContentSize();
    engine::Node* bar = engine::Node::create();
    bar->setName("nodeTab");
    // The bar is laid out horizontally and turned at the end, so its width comes from the frame's
    // height.
    bar->setContentSize(engine::Size(frame.height - 75.f, 70.f));
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // After the quarter turn about its centre the bar is 70 wide, so a centre at -35 puts its
    // right side on the frame's left edge.
    bar->setPosition(-35.f, bgContent->getPosition().y);
    bgPopup->addChild(bar);
    nodeTab = bar;
    const std::string labels[] = {text("invite_friend_tab1"), text("invite_friend_tab2")};
    const engine::Size size = bar->getContentSize();
    for (int i = 0; i < 2; ++i) {
        engine::ui::Button* tab = engine::ui::Button::create("img/popups/shop/tab_normal.png");
        tab->setName("tab" + std::to_string(i));
        tab->setTag(i);
        tab->setScale9Enabled(true);
        tab->setContentSize(engine::Size(0.4f * size.width, size.height));
        // Places the tabs side by side around the middle of the bar, with tab 0 at the larger x.
        // For a bar 500 long each tab is 200 wide and the centres are 350 for tab 0 and 150 for
        // tab 1.
        tab->setPosition(engine::Vec2(size.width / 2.f - (i - 0.5f) * tab->getContentSize().width,
                                      tab->getContentSize().height / 2.f));
        Util::addButtonName(tab, labels[i], 26, kFont);
        tab->addClickEventListener([this](engine::Ref* sender) { onClickTab(sender); });
        bar->addChild(tab);
        // The position in this list is the page number used by initContent and onClickTab, so tabs
        // must be added in page order.
        listTab.emplace_back(tab);
    }
    bar->setRotation(-90.f);
}

// Fills listContent in step with listTab, then builds the content of page 0 and page 1. It stops
// early when the tab for a page does not exist, so listContent[0] and listContent[1] are only read
// once they have been added.
void InviteFriend::initContent() {
    engine::Node* panel = bgContent;
    const engine::Size size = panel->getContentSize();
    for (size_t i = 0; i < listTab.size(); ++i) {
        engine::Node* page = engine::Node::create();
        page->setName("page" + std::to_string(i));
        page->setContentSize(size);
        page->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        page->setPosition(size.width / 2.f, size.height / 2.f);
        panel->addChild(page);
        listContent.emplace_back(page);
    }
    if (listTab.empty()) return;
    const GameConfigManager* c = config();
    const std::string a = StringUtil::formatNumber(c->agInvite, 3);
    const bool english = progressui::isEnglish(c->languageConfig);
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();

    // Page 0: invite Facebook friends.
    engine::Node* invitePage = listContent[0];
    // The same reward fills both placeholders of the text, which is why a is passed twice.
    const std::string inviteText = StringUtil::formatText(text("txt_content_social"), {a, a});
    engine::Label* invite = engine::Label::createWithTTF(inviteText, kFont, 28.f);
    invite->setName("lbContentSocial");
    invite->setMaxLineWidth(size.width - 10.f);
    invite->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // The text's lower edge stays at 150 and extra wrapped lines grow upwards. The line width has
    // to be set before the height is read here.
    invite->setPosition(size.width / 2.f, invite->getContentSize().height / 2.f + 150.f);
    invitePage->addChild(invite);
    // Highlighting is applied for English only, and the positions are computed from the very
    // string the label was made with, so the two must stay the same.
    if (english) progressui::colourLetters(invite, progress::occurrences(inviteText, a, 2));
    engine::ui::Button* inviteButton = engine::ui::Button::create("img/popups/base/btn_blue_dark.png");
    inviteButton->setName("btnInvite");
    inviteButton->setScale9Enabled(true);
    // The width of the button picture is kept because it sets the spacing of the two share buttons
    // on page 1; the button itself gets its width from the screen, 200 at a visible width of 1280.
    const float imageWidth = inviteButton->getVirtualRendererSize().width;
    const engine::Size buttonSize(win.width * 200.f / 1280.f, inviteButton->getVirtualRendererSize().height);
    inviteButton->setContentSize(buttonSize);
    // The panel starts 20 above the frame's lower edge, so y = -20 centres the button on that
    // edge. The share buttons of page 1 use the same height.
    inviteButton->setPosition(engine::Vec2(size.width / 2.f, -20.f));
    Util::addButtonName(inviteButton, text("invite"), 30, kFont);
    inviteButton->addClickEventListener([](engine::Ref*) {
        click();
        V2Utils::getFriendInfo("");
    });
    invitePage->addChild(inviteButton);
    if (listTab.size() < 2) return;

    // Page 1: the code and its share buttons.
    engine::Node* codePage = listContent[1];
    const std::string f = StringUtil::formatNumber(c->agInviteFr, 3);
    const std::string code = std::to_string(GamePlayManager::getInstance()->user->pid);
    engine::Label* heading = engine::Label::createWithTTF(
        StringUtil::upperStr(StringUtil::formatText(text("txt_share_code_top"), {a})), kFont, 32.f);
    heading->setName("lbShareCodeTop");
    heading->setTextColor(engine::Color4B(255, 255, 0, 255));
    heading->setPosition(size.width / 2.f, size.height - heading->getContentSize().height);
    codePage->addChild(heading);

    engine::Scale9Sprite* box = progressui::nineSlice("img/popups/base/bkg_title_popup_full.png");
    box->setContentSize(engine::Size(size.width / 2.f, 62.f));
    // Leaves half a heading height between the heading and the box. With a panel 485 high and a
    // heading 40 high, the heading's centre is 445, the box's top is 405 and its centre is 374.
    box->setPosition(size.width / 2.f,
                     heading->getPosition().y - heading->getContentSize().height - box->getContentSize().height / 2.f);
    codePage->addChild(box);
    const engine::Size b = box->getContentSize();
    engine::Label* codeLabel = engine::Label::createWithTTF(code, kFont, 30.f);
    codeLabel->setName("lbCode");
    codeLabel->setTextColor(engine::Color4B(2, 0, 96, 255));
    // The plate below takes the left 0.3 of the box, so the code is centred to the right of it
    // instead of in the middle of the box.
    codeLabel->setPosition(b.width * 0.6f, b.height / 2.f);
    box->addChild(codeLabel);
    if (engine::Scale9Sprite* plate = engine::Scale9Sprite::create("img/popups/invite/bkg_title_code.png")) {
        plate->setContentSize(engine::Size(0.3f * b.width, b.height));
        plate->setPosition(plate->getContentSize().width / 2.f, b.height / 2.f);
        Util::addButtonName(plate, text("txt_code_social"), 30, kFont);
        box->addChild(plate);
    }

    const std::string explain = StringUtil::formatText(text("txt_sharecode_bot"), {a, f});
    engine::Label* bottom = engine::Label::createWithTTF(explain, kFont, 28.f);
    bottom->setName("lbShareCodeBot");
    bottom->setMaxLineWidth(size.width - 40.f);
    bottom->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    bottom->setPosition(size.width / 2.f, bottom->getContentSize().height / 2.f + 80.f);
    codePage->addChild(bottom);
    if (english) {
        progressui::colourLetters(bottom, progress::occurrences(explain, a, 2));
        progressui::colourLetters(bottom, progress::occurrences(explain, f, 2));
    }

    engine::ui::Button* facebook = shareButton("img/popups/base/btn_blue.png", buttonSize, text("invite_friend_tab1"),
                                               "img/popups/setting/icon_fb.png");
    facebook->setName("btnShareFacebook");
    // The two share buttons lie at equal distances from the middle. With a picture 100 wide each
    // centre is 1.5 * 100 + 10 = 160 away from it.
    facebook->setPosition(engine::Vec2(size.width / 2.f - (1.5f * imageWidth + 10.f), -20.f));
    facebook->addClickEventListener([](engine::Ref*) {
        click();
        V2Utils::onFacebookShare();
    });
    codePage->addChild(facebook);
    engine::ui::Button* sms = shareButton("img/popups/base/btn_blue_dark.png", buttonSize, text("friend_message"),
                                          "img/popups/invite/icon_message.png");
    sms->setName("btnShareSms");
    sms->setPosition(engine::Vec2(size.width / 2.f + (1.5f * imageWidth + 10.f), -20.f));
    // The code is captured by value because the handler runs long after this method's local string
    // is gone.
    sms->addClickEventListener([code](engine::Ref*) {
        click();
        V2Utils::sendShareRefrenceCode(code);
    });
    codePage->addChild(sms);
}

// Compares by identity, so at most one tab is picked, and a null or unknown sender leaves all tabs
// normal and all pages hidden. It always plays the click sound, including when initView calls it.
void InviteFriend::onClickTab(engine::Ref* sender) {
    click();
    for (size_t i = 0; i < listTab.size(); ++i) {
        const bool picked = listTab[i] != nullptr && listTab[i].get() == sender;
        if (listTab[i] != nullptr)
            listTab[i]->loadTextureNormal(picked ? "img/popups/shop/tab_active.png" : "img/popups/shop/tab_normal.png");
        if (i < listContent.size() && listContent[i] != nullptr) listContent[i]->setVisible(picked);
    }
}
