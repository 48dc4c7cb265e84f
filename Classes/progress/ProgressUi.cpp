/*
 * Reads the stored language choice, tints single letters of a label and builds nine-slices that
 * fall back to an empty sprite.
 */
#include "progress/ProgressUi.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"

namespace progressui {

bool isEnglish(int defaultLanguage) {
    // The default counts just while the key has no stored value.
    return engine::KeyValueStore::getInstance()->getIntegerForKey("language_en", defaultLanguage) == 0;
}

void colourLetters(engine::Label* label, const std::vector<std::pair<size_t, size_t>>& ranges) {
    if (label == nullptr) return;
    // Ranges reaching past the label's end are cut off at this length.
    const size_t letters = static_cast<size_t>(label->getStringLength());
    for (const auto& range : ranges)
        for (size_t i = range.first; i < range.second && i < letters; ++i)
            if (engine::Sprite* letter = label->getLetter(static_cast<int>(i)))
                letter->setColor(engine::Color3B::YELLOW);
}

engine::Scale9Sprite* nineSlice(const std::string& file) {
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Scale9Sprite::create();
}

}  // namespace progressui
