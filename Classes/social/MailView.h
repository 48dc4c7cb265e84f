#pragma once
// The mailbox of the home screen: tab 0 the administration's mails, tab 1
// the private conversations. Rows hold their record (shared with the store)
// so a reply that empties a store list leaves no row pointing at a freed
// record. One instance at a time. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/MailData.h"
#include "ui/BasePopup.h"

namespace engine {
class Node;
class Scale9Sprite;
namespace ui {
class Button;
class EditBox;
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

class MailView : public BasePopup {
public:
    static constexpr int kMaxRowIndex = 50;  // rows 0..50 per rebuild

    static MailView* create(EFFECT_TYPE effect);
    static MailView* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the rows of the current tab from the store.
    void updateListMail();
    // A tap on tab button `tab` (0 or 1); any other value does nothing.
    void onClickTabPlayer(int tab);
    int getSelectedTab() const { return currentTab; }

    void onClickReadMail(const std::shared_ptr<MailData>& record, engine::ui::Button* background);
    void onClickDeleteMail(const std::shared_ptr<MailData>& record, engine::ui::Layout* row);
    void onClickDeleteAll();
    void onClickReplyMail();
    void onClickFeedback();
    void showContentMail(const std::shared_ptr<MailData>& record);
    void initFindFriend();
    void onSearch();
    void showListFriends();
    void removeMailData(const std::shared_ptr<MailData>& record);
    void onScrollListMail();

    std::vector<engine::TreePtr<engine::ui::Button>> listTabButton;
    engine::TreePtr<engine::ui::ListView> listViewMail;
    engine::TreePtr<engine::Node> contentMail;
    engine::TreePtr<engine::Node> layerFindFriend;
    engine::TreePtr<engine::Node> layerListFriends;
    engine::TreePtr<engine::ui::EditBox> edtFind;
    engine::TreePtr<engine::ui::Button> btnWriteMail;
    engine::TreePtr<engine::ui::Button> btnDeleteAll;
    engine::TreePtr<engine::Scale9Sprite> bgLeft;
    int32_t currentTab = -1;
    float lastScrollPercent = 0.f;

    // One shown row and the record it shows.
    struct Row {
        engine::TreePtr<engine::ui::Layout> node;
        std::shared_ptr<MailData> record;
    };
    std::vector<Row> rows;

    static engine::TreePtr<MailView> instance;

private:
    friend class BasePopup;  // its factory
    MailView() = default;
    bool initView();
    void intiTab();
    void initMid();
    void onClickTab(int tab);
    void reloadListMail(std::vector<std::shared_ptr<MailData>> list);
    engine::ui::Layout* createLayoutItem(const std::shared_ptr<MailData>& record);
    int64_t otherPlayerId(const MailData& record) const;
};
