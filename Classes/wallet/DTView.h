#pragma once
// The cash-out popup: tabs for operator cards, e-money and merchants, the
// operator bar, the exchange items of the selected provider, the account-id
// overlay of an e-money exchange, the guide, the history of the player's
// cash-outs with its actions and the agent rows. One instance at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/HistoryDT.h"
#include "ui/BasePopup.h"

struct DTData;
namespace engine {
class Label;
class Ref;
class Scale9Sprite;
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

class DTView : public BasePopup {
public:
    static DTView* create(EFFECT_TYPE effect);
    static DTView* getInstance() { return instance; }
    void onRelease() override;

    // Writes waveId to "lastWaveIdCO".
    void saveLastWaveID();
    // Shows the history from the shared cash-out rows (not while -1).
    void onHistory();
    void reloadHistory(std::vector<HistoryDT> rows);
    void reloadListViewAgency();

    void onClickTab(engine::Ref* sender);
    void updateListDT(int prov);
    void showPopupInputId(const DTData& item);
    void onConfirmClick(engine::Ref* sender);

    engine::TreePtr<engine::ui::ListView> listViewDT;
    std::vector<engine::TreePtr<engine::ui::Button>> listButtonTab;
    std::vector<engine::TreePtr<engine::ui::Button>> listButtonTelco;
    std::vector<int> telcoOfButton;  // provider index of each operator button
    std::vector<engine::TreePtr<engine::Label>> listLabelTitle;  // built with the merchant tab
    int32_t currentTab = -1;  // 0 card, 1 e-money, 2 merchant, -1 history
    bool isProvEnabled[5] = {false, false, false, false, false};
    engine::TreePtr<engine::ui::Button> nodeGuide;
    engine::TreePtr<engine::Scale9Sprite> bgTelco;
    engine::TreePtr<engine::ui::EditBox> editId;
    engine::TreePtr<engine::ui::EditBox> editReId;
    std::string waveId;
    engine::TreePtr<engine::ui::Button> nodeInputId;

    static engine::TreePtr<DTView> instance;

private:
    friend class BasePopup;  // its factory
    DTView() = default;
    bool initView();
    void initLeft();
    void initRight();
    void initGuide();
    void initTitles();
    void onExchange(const DTData& item, int prov);
    float leftWidth = 0.f;
    int32_t inputCash = 0;  // the cash value of the open account-id overlay
};
