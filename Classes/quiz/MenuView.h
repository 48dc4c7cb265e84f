#pragma once
// The quiz's menu: the logo, "Play" and "More Game".

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class MenuView : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MenuView* create();
    bool init() override;
    void onPlayClick();
    void onMoreGameClick();

    // The page "More Game" opens; a setting of the build.
    static std::string moreGameUrl;
};
