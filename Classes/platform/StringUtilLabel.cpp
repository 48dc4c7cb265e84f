// The label form of StringUtil::cutLabel: the one piece of StringUtil that
// needs the engine, so it is built with the client rather than with rules.
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "platform/StringUtil.h"

engine::Label* StringUtil::cutLabel(engine::Label* label, float width) {
    if (label == nullptr) return nullptr;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Each trial text is set on the label, which lays itself out again
    // before it is measured.
    const std::string kept = cutLabel(label->getString(), width, visibleWidth, [label](const std::string& text) {
        label->setString(text);
        return label->getContentSize().width * label->getScaleX();
    });
    label->setString(kept);
    return label;
}
