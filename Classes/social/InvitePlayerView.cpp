/*
 * Shows the players who can be invited to the current table and sends the invitations. Records
 * come in one by one through addInvite, which only stores them; reloadData turns the stored
 * records into rows, so it has to run after the last addInvite. Both the list requests and the
 * invitations carry the stake read from the open table. A player invited from a row stays stored
 * with the isInvited mark, which keeps the record out of later rebuilds.
 */
#include "social/InvitePlayerView.h"

#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "messages/SocketSend.h"
#include "platform/StringUtil.h"
#include "social/SocialWidgets.h"
#include "table/GameView.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

engine::TreePtr<InvitePlayerView> InvitePlayerView::instance;

namespace {
using engine::Size;
using engine::Vec2;
// Gives 0 when the open game view is missing or is not a GameView, so requests sent then carry a
// stake of 0.
long long tableStake() {
    auto* table = dynamic_cast<GameView*>(GameUIManager::getInstance()->gameView.get());
    return table != nullptr ? table->stake : 0;
}
}  // namespace

// An open popup is returned as it is, and the effect argument is then ignored.
InvitePlayerView* InvitePlayerView::create(EFFECT_TYPE effect) {
    if (instance != nullptr) return instance;
    return createInstance<InvitePlayerView>(effect);
}

void InvitePlayerView::onRelease() { forgetInstance(this); }

bool InvitePlayerView::initView() {
    setName("InvitePlayerView");
    social::nameControls(nullptr, btnClose, "Invite");
    setTitle(social::text("invite"));
    const Size frame = bgPopup->getContentSize();
    if (bgContent != nullptr) {
        bgContent->setVisible(true);
        bgContent->setTexture(res::IMG_POPUPS_BASE_BKG_POPUP_DARK_PNG);
        // A frame of 1000 by 600 gives a content area of 960 by 485.
        bgContent->setContentSize(Size(frame.width - 40.f, frame.height - 75.f - 40.f));
    }
    const Size content = bgContent != nullptr ? bgContent->getContentSize() : frame;
    const Vec2 centre = bgContent != nullptr ? bgContent->getPosition() : Vec2(frame.width / 2.f, frame.height / 2.f);
    engine::ui::Button* refresh =
        social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text("invite_refresh"), 30.f,
                       [this](engine::Ref* s) { onRefresh(s); });
    refresh->setScale9Enabled(true);
    refresh->setContentSize(Size(refresh->getContentSize().width * 2.f, refresh->getContentSize().height));
    refresh->setName("btnRefresh");
    const float bottom = centre.y - content.height / 2.f;
    // Puts the button just under the content area: with a height of 80 its centre lies 44 below
    // the bottom edge, which leaves a gap of 4.
    refresh->setPosition(Vec2(frame.width / 2.f, bottom - 0.55f * refresh->getContentSize().height));
    bgPopup->addChild(refresh, 2);
    listViewInvite = social::listView(Size(content.width - 20.f, content.height));
    listViewInvite->setScrollBarColor(engine::Color3B(255, 255, 255));
    listViewInvite->setAnchorPoint(Vec2(0.5f, 0.5f));
    listViewInvite->setPosition(centre);
    listViewInvite->setName("list_invite");
    bgPopup->addChild(listViewInvite, 1);
    GameUIManager::getInstance()->showProgressLayer(true, 1.f);
    return true;
}

bool InvitePlayerView::addInvite(const InviteData& record) {
    for (const auto& r : listInvite)
        if (r->id == record.id) return false;
    listInvite.push_back(std::make_unique<InviteData>(record));
    return true;
}

void InvitePlayerView::reloadData() {
    UiCallLog::record("InvitePlayerView::reloadData(" + std::to_string(listInvite.size()) + ")");
    // Done before the null check, so the progress layer closes even when there is no list to fill.
    GameUIManager::getInstance()->closeProgressLayer();
    if (listViewInvite == nullptr) return;
    listViewInvite->removeAllItems();
    const float w = listViewInvite->getContentSize().width;
    for (size_t i = 0; i < listInvite.size(); ++i) {
        const InviteData& d = *listInvite[i];
        if (d.isInvited) continue;
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(Size(w, 100.f));
        row->setName("row_" + std::to_string(d.id));
        engine::Scale9Sprite* stripe = engine::Scale9Sprite::create(res::IMG_BKG_BLACK_PNG);
        stripe->setContentSize(Size(w, 96.f));
        stripe->setAnchorPoint(Vec2(0.f, 0.f));
        stripe->setPosition(10.f, 0.f);
        stripe->setName("stripe");
        if (i % 2 == 1) stripe->setOpacity(0);
        row->addChild(stripe);
        float avatarWidth = 100.f;
        if (Avatar* avatar = Avatar::createWithClip(res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG, 0)) {
            if (!d.avatarUrl.empty())
                GameUIManager::getInstance()->buildAvatar(avatar, d.avatarUrl);
            else
                GameUIManager::getInstance()->buildAvatarWithID(avatar, d.avatar);
            avatar->setScale(0.6f);
            if (avatar->getContentSize().width > 0.f) avatarWidth = avatar->getContentSize().width;
            // The avatar is drawn at 0.6 scale, so 0.3 of its width is half its drawn size. A
            // width of 100 puts its centre at 36 and its right edge at 66, and the texts start at
            // 70.
            avatar->setPosition(6.f + 0.3f * avatarWidth, 50.f);
            row->addChild(avatar);
        }
        const float x = 0.6f * avatarWidth + 10.f;
        engine::Label* name = social::label(d.name, 30.f);
        name->setAnchorPoint(Vec2(0.f, 0.5f));
        StringUtil::cutLabel(name, 0.4f * w);
        name->setPosition(x, 65.f);
        row->addChild(name);
        engine::Label* vip = social::label(StringUtil::formatValues("%s %d", {social::text("txt_vip"), d.vip}), 30.f,
                                           engine::Color3B(255, 255, 0));
        vip->setAnchorPoint(Vec2(0.f, 0.f));
        vip->setPosition(x, 2.f);
        row->addChild(vip);
        engine::Label* money =
            social::label(StringUtil::formatMoneyNumber(static_cast<double>(d.ag)), 30.f, engine::Color3B(255, 255, 0));
        money->setPosition(0.625f * w, 65.f);
        row->addChild(money);
        // The click handler captures the id by value because the record is freed when listInvite
        // is cleared.
        const int32_t id = d.id;
        engine::ui::Button* invite = social::button(res::IMG_POPUPS_BASE_BTN_BLUE_PNG, Size(), social::text("invite"),
                                                    30.f, [this, id](engine::Ref*) { onInvite(id); });
        invite->setScale9Enabled(true);
        invite->setContentSize(Size(150.f, invite->getContentSize().height));
        invite->setPosition(Vec2(w - 10.f - 75.f, 50.f));
        invite->setName("btnInvite");
        // Lets the touch pass on to the list, so a drag that starts on the button can still
        // scroll.
        invite->setSwallowTouches(false);
        row->addChild(invite);
        listViewInvite->pushBackCustomItem(row);
    }
    social::layout(listViewInvite);
}

// Sends the invitation, marks the record and takes out just its row, found by the name reloadData
// gave it. The record stays in listInvite, so addInvite refuses the same id until the list is
// cleared.
void InvitePlayerView::onInvite(int32_t playerId) {
    SocketSend::sendInviteRequest(playerId, tableStake());
    for (const auto& r : listInvite)
        if (r->id == playerId) r->isInvited = true;
    if (listViewInvite == nullptr) return;
    const auto& items = listViewInvite->getItems();
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k]->getName() == "row_" + std::to_string(playerId)) {
            listViewInvite->removeItem(static_cast<ssize_t>(k));
            // The loop must stop here: removing the item shifts the indices of those after it.
            break;
        }
    }
    social::layout(listViewInvite);
}

// Drops the records together with their marks, so players invited earlier can be listed again if
// the server offers them.
void InvitePlayerView::onRefresh(engine::Ref*) {
    listInvite.clear();
    if (listViewInvite != nullptr) listViewInvite->removeAllItems();
    SocketSend::sendInvitesListRequest(tableStake());
    GameUIManager::getInstance()->showProgressLayer(true, 2.f);
}

void InvitePlayerView::onInviteAll() {
    for (const auto& r : listInvite) {
        SocketSend::sendInviteRequest(r->id, tableStake());
        r->isInvited = true;
    }
    // With no records left, reloadData only empties the list and closes the progress layer.
    listInvite.clear();
    reloadData();
}
