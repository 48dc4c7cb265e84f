#pragma once
// The special-offer popup: one running offer at a time with its picture,
// figures and countdown, arrows through the running offers, and a buy button
// to the top-up screen or the payment chooser. It hides the popup base's own
// frame and draws its page in a node of its own. One instance at a time.

#include <cstdint>
#include <string>

#include "engine/scene/TreePtr.h"
#include "messages/OfferData.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class OfferView : public BasePopup {
public:
    // The live instance, or a new popup kept as the live instance.
    static OfferView* create(EFFECT_TYPE effect);
    static OfferView* getInstance() { return instance; }
    void onRelease() override;

    // Builds the page of the offer at the index (or of the next running one).
    void createListFull();
    void onClickChange(int step);
    void onClickBtn(OfferData offer);
    void updateTime(float dt);

    engine::TreePtr<engine::Node> nodeContent;
    engine::TreePtr<engine::Sprite> imgOffer;
    engine::TreePtr<engine::Label> lbTime;
    std::string strPrice;
    // The offer on the page: its index and end. The home screen's banner and
    // a new offer list move the shared index meanwhile; the page's countdown
    // and arrows follow its own offer.
    int32_t shownIndex = -1;
    uint64_t shownEnd = 0;

    static engine::TreePtr<OfferView> instance;

private:
    friend class BasePopup;  // its factory
    OfferView() = default;
    bool initView();
    void addFigures(const OfferData& offer, engine::Node* buy, engine::Label* price);
};
