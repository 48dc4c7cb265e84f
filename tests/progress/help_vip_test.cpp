// The VIP table opened from the home screen: the pages around the player's
// level, the arrows at both ends, the marked column and the value cells.
#include <gtest/gtest.h>

#include "ProgressFlowTest.h"
#include "core/GameConfigManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "progress/HelpVip.h"
#include "ui/PopupTypes.h"

namespace {

GameConfigManager* config() { return GameConfigManager::getInstance(); }

BenefitItem valueRow(const std::string& title, std::vector<int64_t> values) {
    BenefitItem item;
    item.des_en = title;
    item.vipValue = std::move(values);
    return item;
}

}  // namespace

class HelpVipTest : public ProgressFlowTest {
protected:
    // The texts of the value cells, row by row, left to right.
    std::vector<std::string> cells() {
        std::vector<std::string> out;
        for (engine::Node* child : HelpVip::getInstance()->nodeContent->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        return out;
    }
    size_t marks() { return env->driver().findAll([](engine::Node* n) { return n->getName() == "vipMark"; }).size(); }
};

TEST_F(HelpVipTest, PagesAroundTheLevelAndTheArrows) {
    login();
    config()->listBenefitItem = {valueRow("Gift", {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}),
                                 valueRow(" % Bonus Payment", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                 valueRow("Short", {1, 2})};
    const struct {
        int vip, middle;
        size_t marked;
    } pages[] = {{0, 1, 1}, {5, 5, 1}, {10, 9, 1}};
    for (const auto& p : pages) {
        user()->vip = p.vip;
        ui->addRunningPopup(POPUP_HELP_VIP);
        HelpVip* help = HelpVip::getInstance();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->indexVip, p.middle) << p.vip;
        EXPECT_EQ(marks(), p.marked) << p.vip;
    }
    // Levels 8, 9, 10: a row with two values shows empty cells.
    EXPECT_EQ(cells(), (std::vector<std::string>{"8,000", "9,000", "10,000", "8%", "9%", "10%", "", "", ""}));
    HelpVip* help = HelpVip::getInstance();
    env->driver().advance(0.5f);
    ASSERT_TRUE(tapNamed("vipRight", help));
    EXPECT_EQ(help->indexVip, 9);  // the last page again
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapNamed("vipLeft", help));
    EXPECT_EQ(help->indexVip, 6);
    EXPECT_EQ(marks(), 0u);  // levels 5, 6, 7 do not hold the player's 10
    help->setData(-4);
    EXPECT_EQ(help->indexVip, 1);
    EXPECT_EQ(cells()[6], "1");
    EXPECT_EQ(cells()[8], "");
}

TEST_F(HelpVipTest, NoBenefitRowsLeaveTheHeaderAlone) {
    login();
    config()->listBenefitItem.clear();
    user()->vip = 3;
    ui->addRunningPopup(POPUP_HELP_VIP);
    HelpVip* help = HelpVip::getInstance();
    ASSERT_NE(help, nullptr);
    EXPECT_FLOAT_EQ(help->heightRow, help->bgTable->getContentSize().height);
    EXPECT_TRUE(cells().empty());
}
