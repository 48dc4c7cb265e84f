#pragma once
// The top-up popup: the balance bar, one tab per enabled payment channel and
// the selected channel's price rows, prepaid-code row or merchant agents. A
// price starts a web payment, a phone payment with a one-time password, a
// prepaid-code entry or a store purchase. One instance at a time.
//
// Payment answers come back on the main thread; each holds the popup (and
// its overlay) through a TreePtr. Whether or not the popup is still open, an
// answer closes its spinner, sends "uag" once paid and shows its message;
// the popup's overlays and paid flag change only while it is.
// No payment URL, code, password or phone number is logged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

struct CardItem;
struct P1Item;
namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Ref;
namespace network {
class HttpResponse;
}
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

class NTView : public BasePopup {
public:
    static NTView* create(EFFECT_TYPE effect);
    static NTView* getInstance() { return instance; }
    void onRelease() override;
    // Balance (the base's lbMoney) <- the player's chips.
    void updateMoneyNT();

    // The phone-number overlay for a price; the password overlay for a
    // transaction id (each replaces its previous one).
    void showInputText(std::string price);
    void showOTP(std::string txid);
    // The prepaid-code answer.
    void onHttpRequestCompleted2(engine::network::HttpResponse* response);

    void onClickTab(engine::Ref* sender);
    void onClickPrice(engine::Ref* sender);

    engine::TreePtr<engine::Node> nodeInput;
    engine::TreePtr<engine::ui::ListView> listViewTab;
    engine::TreePtr<engine::ui::ListView> listViewItem;
    std::vector<engine::TreePtr<engine::ui::Button>> listButtonTab;
    std::string currentPay;
    bool isShowLayout = false;
    engine::TreePtr<engine::ui::EditBox> editPhone;
    engine::TreePtr<engine::ui::EditBox> editOTP;
    engine::TreePtr<engine::ui::Button> nodePhone;
    engine::TreePtr<engine::ui::Button> nodeOTP;
    engine::TreePtr<engine::ui::Button> btnSend;
    engine::TreePtr<engine::Scale9Sprite> bgRight;
    engine::TreePtr<engine::ui::EditBox> editCode;
    int64_t bonusVip = 0;
    bool isPaid = false;
    engine::TreePtr<engine::Scale9Sprite> bgLeft;
    engine::TreePtr<engine::Scale9Sprite> bgNote;

    static engine::TreePtr<NTView> instance;

private:
    friend class BasePopup;  // its factory
    NTView() = default;
    bool initView();
    void initLeft();
    void initRight();
    void reloadButtonNet();
    void reloadListView(const std::vector<CardItem>& cards);
    void reloadListViewAgency();
    engine::Node* createButtonItem(const P1Item& item);
    void sendCode();
    void webPayment(const P1Item& item);
    // An overlay (phone or password) on the frame; send hands over the text.
    engine::ui::Button* buildOverlay(const std::string& placeholderKey, bool numeric, const std::string& carried,
                                     engine::TreePtr<engine::ui::EditBox>& edit, bool phone);

    // The price rows' items (the rows carry indexes into it).
    std::vector<std::shared_ptr<P1Item>> _items;
};
