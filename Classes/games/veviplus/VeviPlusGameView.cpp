// The Vevi Plus table screen: construction and the helpers of both halves.
#include "games/veviplus/VeviPlusGameView.h"

#include "engine/base/Log.h"

VeviPlusGameView* VeviPlusGameView::create() {
    auto* view = new VeviPlusGameView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->initView();
    view->autorelease();
    return view;
}

VeviPlusGameView::~VeviPlusGameView() = default;

void VeviPlusGameView::initView() {}
void VeviPlusGameView::initTableView() {}
void VeviPlusGameView::initNodeBtn() {}
void VeviPlusGameView::initAnimation() {}
void VeviPlusGameView::setGameConfig(int64_t stake, int32_t tableId, int32_t turnTime) {
    GameView::setGameConfig(stake, tableId, turnTime);
}
int VeviPlusGameView::slotOf(Player*) const { return -1; }
engine::Vec2 VeviPlusGameView::avatarPos(int) const { return {}; }
engine::Vec2 VeviPlusGameView::cardPos(int) const { return {}; }
engine::Vec2 VeviPlusGameView::betPos(int) const { return {}; }
std::string VeviPlusGameView::text(const char*) const { return ""; }
std::string VeviPlusGameView::fmt(const char*, std::initializer_list<StringUtil::FormatArg>) const { return ""; }
void VeviPlusGameView::writeJoinLine() {}
