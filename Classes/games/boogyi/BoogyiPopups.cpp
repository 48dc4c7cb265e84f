#include "games/boogyi/BoogyiPopups.h"

#include "messages/JackpotHistory.h"

void BoogyiRulePage::showRule(engine::Node*, engine::TreePtr<engine::Scale9Sprite>&) {}

const std::array<BoogyiJackpotRow, 7>& BoogyiJackpotPopup::jackpotRows() {
    static const std::array<BoogyiJackpotRow, 7> rows{};
    return rows;
}

const char* BoogyiJackpotPopup::infoText() { return ""; }

void BoogyiJackpotPopup::onjackPotClick(engine::Node*, engine::TreePtr<engine::Scale9Sprite>&) {}

void BoogyiHistoryPopup::onhistoryClick(engine::Node*, engine::TreePtr<engine::Scale9Sprite>&,
                                        engine::TreePtr<engine::ui::ListView>&) {}

engine::ui::Layout* BoogyiHistoryPopup::createLayoutItem(const JackpotHistory&, int, float) { return nullptr; }

std::string BoogyiHistoryPopup::times(int64_t) { return std::string(); }
