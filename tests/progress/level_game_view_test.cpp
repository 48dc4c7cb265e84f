// The level table: the experience part and the milestone row, from the
// profile's "LevelBase" answer.
#include <gtest/gtest.h>

#include "ProgressFlowTest.h"
#include "core/DataPopupManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "progress/LevelGameView.h"
#include "ui/PopupTypes.h"

class LevelGameViewTest : public ProgressFlowTest {
protected:
    // The path is cut down to start at "img/", so the result does not depend on where the test
    // assets are stored. A missing piece or one without a texture gives an empty string, which
    // matches no expected picture.
    std::string pictureOf(int piece) {
        auto* sprite = dynamic_cast<engine::Sprite*>(env->driver().findByName("levelPiece" + std::to_string(piece)));
        if (sprite == nullptr || sprite->getTexture() == nullptr) return "";
        const std::string path = sprite->getTexture()->getPath();
        const size_t at = path.find("img/");
        return at == std::string::npos ? path : path.substr(at);
    }
    // The lock is searched for inside its own piece, so a neighbour's lock does not count. A
    // missing piece also reads as unlocked, which is why pictureOf is checked beside it.
    bool locked(int piece) {
        engine::Node* node = env->driver().findByName("levelPiece" + std::to_string(piece));
        return node != nullptr && env->driver().findByName("levelLock", node) != nullptr;
    }
};

TEST_F(LevelGameViewTest, MilestonesFromTheLevelTableAnswer) {
    login();
    user()->levelUser = 5;
    user()->levelExp = 120;
    user()->maxLevelExp = 100;
    user()->levelPercent = 2;
    service(R"({"evt":"LevelBase","data":[{"level":4,"chip":1000,"diamond":5},{"level":5,"chip":2000000,"diamond":6},)"
            R"({"level":6,"chip":3,"diamond":7},{"level":10,"chip":4,"diamond":8}]})");
    ui->addRunningPopup(POPUP_LEVEL_GAME);
    ASSERT_NE(LevelGameView::getInstance(), nullptr);
    // The player is at level 5, so the pieces for 4 and 5 are open and those for 6 and 10 are
    // locked; reaching a level is enough to open it. The two middle pieces share a picture, while
    // the first and last have their own.
    const struct {
        const char* picture;
        bool lock;
    } pieces[] = {{"img/popups/level/1b.png", false},
                  {"img/popups/level/2a.png", false},
                  {"img/popups/level/2a.png", true},
                  {"img/popups/level/3a.png", true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictureOf(i), pieces[i].picture) << i;
        EXPECT_EQ(locked(i), pieces[i].lock) << i;
    }
    // The chip amount of 2000000 is shortened to 2M, and it is looked for only inside the piece
    // for level 5.
    EXPECT_NE(env->driver().findByText("2M", env->driver().findByName("levelPiece1")), nullptr);
    // The need is negative past the level's experience; the downloaded text is filled by the checked formatter.
    auto* need = dynamic_cast<engine::Label*>(env->driver().findByName("levelNeed"));
    ASSERT_NE(need, nullptr);
    // The number is maxLevelExp minus levelExp, 100 - 120 = -20, and is not held at zero.
    EXPECT_EQ(need->getString(), "Need -20 exp");
    // A percentage under 5 still draws 5 %.
    auto* fill = dynamic_cast<engine::Scale9Sprite*>(env->driver().findByName("levelFill"));
    ASSERT_NE(fill, nullptr);
    // The full bar is 0.4 of the content width. At 2 % the floor of 5 % applies, so the fill is
    // 0.4 * 0.05 = 0.02 of that width.
    EXPECT_FLOAT_EQ(fill->getContentSize().width, 0.4f * LevelGameView::getInstance()->bgContent->getContentSize().width * 0.05f);
}

TEST_F(LevelGameViewTest, AnEmptyTableShowsOnlyTheExperienceAndADownloadedFormatIsNeverPrintf) {
    login();
    // The text has to be stored before loadLookupData reads it and before the popup builds its
    // label.
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en", R"({"ConfigClient":{"txt_get_exp":"%n%s%x %s"}})");
    ConfigLoader::getInstance()->loadLookupData();
    DataPopupManager::getInstance()->listDataLevel.clear();
    user()->levelExp = 1;
    user()->maxLevelExp = 1001;
    ui->addRunningPopup(POPUP_LEVEL_GAME);
    EXPECT_EQ(env->driver().findByName("levelPiece0"), nullptr);
    auto* need = dynamic_cast<engine::Label*>(env->driver().findByName("levelNeed"));
    ASSERT_NE(need, nullptr);
    // The need is 1001 - 1 = 1000, shown as 1,000 in place of the first %s. The %n, the %x and the
    // second %s stay as plain characters, so the text never asks for an argument that was not
    // passed.
    EXPECT_EQ(need->getString(), "%n1,000%x %s");
}
