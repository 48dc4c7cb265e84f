/*
 * Makes two sorts of chip node, one with its amount written on a fixed picture and one with a
 * picture per kind and a random turn, and maps chip kinds to pictures and amounts. Both factories
 * wrap the picture in a child sprite; only the first creates a label, so code that touches
 * amountLabel has to allow for null.
 */
#include "table/Chip.h"

#include <cstdio>
#include <random>

#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/StringUtil.h"
#include "table/GameView.h"
#include "table/Player.h"

namespace {

// An empty sprite stands in for a missing picture, so the factories can go on to size and attach
// it.
engine::Sprite* pictureOrEmpty(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

int randomDegrees() {
    static std::minstd_rand engine(std::random_device{}());
    // The remainder by 361 gives whole degrees from 0 to 360, both included.
    return static_cast<int>(engine() % 361);
}

}  // namespace

Chip* Chip::createWithValue(long long amount) {
    auto* chip = new Chip();
    if (!chip->init()) {
        delete chip;
        return nullptr;
    }
    chip->autorelease();
    chip->value = amount;
    char file[48];
    std::snprintf(file, sizeof file, "img/game/chip_%d.png", 1);
    chip->chipSprite = pictureOrEmpty(file);
    chip->amountLabel = engine::Label::createWithTTF(StringUtil::formatMoneyNumber(static_cast<double>(amount)),
                                                     res::FONTS_ZAWGYI_ONE_TTF, 30.f);
    chip->amountLabel->setScale(0.6f);
    const engine::Size size = chip->chipSprite->getContentSize();
    // The label is a child of the sprite, so half the sprite's size centres it.
    chip->amountLabel->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    chip->chipSprite->addChild(chip->amountLabel);
    chip->addChild(chip->chipSprite);
    chip->setContentSize(size);
    chip->setValue(amount);
    return chip;
}

Chip* Chip::createWithValue(long long amount, int kind, std::string name) {
    auto* chip = new Chip();
    if (!chip->init()) {
        delete chip;
        return nullptr;
    }
    chip->autorelease();
    chip->value = amount;
    chip->chipType = kind;
    chip->ownerName = std::move(name);
    chip->chipSprite = pictureOrEmpty("img/chip/" + std::to_string(kind) + ".png");
    chip->chipSprite->setScale(0.5f);
    chip->addChild(chip->chipSprite);
    chip->setRotation(static_cast<float>(randomDegrees()));
    // This is the sprite's size before its 0.5 scale: a picture 100 wide is drawn 50 wide while
    // the node reports 100.
    chip->setContentSize(chip->chipSprite->getContentSize());
    return chip;
}

void Chip::setValue(long long amount) {
    if (amount == 0) return;
    value = amount;
    if (amountLabel != nullptr) amountLabel->setString(StringUtil::formatMoneyNumber(static_cast<double>(amount)));
}

std::string Chip::getChipTexture(CHIP_TYPE kind) {
    char file[48];
    std::snprintf(file, sizeof file, "img/chip/%d.png", static_cast<int>(kind));
    return file;
}

long long Chip::getMoney(CHIP_TYPE kind) {
    static const long long kAmounts[] = {100,    500,     1000,    5000,     10000,    50000,     100000,
                                         500000, 1000000, 5000000, 10000000, 50000000, 100000000, 500000000};
    const int k = static_cast<int>(kind);
    // Kinds count from 1 and the array from 0, so CHIP_5K, kind 4, reads kAmounts[3], which is
    // 5000.
    if (k >= 1 && k <= 14) return kAmounts[k - 1];
    if (k != CHIP_ALL) return 0;
    auto* table = GameView::current();
    // At a table the local player's money counts; without a table or a player there, the amount
    // comes from the user held by GamePlayManager.
    if (table != nullptr && table->myPlayer != nullptr) return table->myPlayer->money;
    return GamePlayManager::getInstance()->user->ag;
}
