/*
 * Builds the quiz's start screen on a dark full-window background and leads from it to the
 * arithmetic quiz or to an outside page. createScene wraps the layer in a scene; init places the
 * logo and makes both buttons in one loop over a small table. An image element that cannot be
 * created is left out, and init carries on without it.
 */
#include "quiz/MenuView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "platform/LinkRule.h"
#include "platform/Util.h"
#include "quiz/MathQuiz.h"

std::string MenuView::moreGameUrl = "https://play.google.com/store/apps";

engine::Scene* MenuView::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MenuView* layer = MenuView::create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted here, before it enters the autorelease pool, and the caller
// gets null; createScene then returns a scene without the menu.
MenuView* MenuView::create() {
    auto* layer = new MenuView();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MenuView::init() {
    if (!engine::Layer::init()) return false;
    setName("quizMenu");
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    if (auto* bg = engine::LayerColor::create(engine::Color4B(32, 47, 62, 255), win.width, win.height)) addChild(bg);
    if (engine::Sprite* logo = engine::Sprite::create("img/mathquiz/logo.png")) {
        logo->setPosition(win.width / 2.f, win.height * 0.65f);
        addChild(logo);
    }
    struct Entry {
        const char* name;
        const char* text;
        float x;
        engine::Color3B colour;
    };
    const Entry entries[] = {{"quizPlay", "Play", 0.3f, engine::Color3B(43, 132, 210)},
                             {"quizMoreGame", "More Game", 0.7f, engine::Color3B(31, 177, 138)}};
    for (const Entry& e : entries) {
        engine::ui::Button* button = engine::ui::Button::create("img/mathquiz/btn.png");
        if (button == nullptr) continue;
        button->setScale9Enabled(true);
        button->setContentSize(engine::Size(350.f, 120.f));
        button->setPosition(engine::Vec2(win.width * e.x, win.height * 0.25f));
        button->setName(e.name);
        if (engine::Label* label = Util::addButtonName(button, e.text, 60, "fonts/Zawgyi_One.ttf")) {
            label->setColor(e.colour);
            label->enableOutline(engine::Color4B::WHITE, 2);  // readable on a light button
        }
        // The table's x also picks the action: 0.3 lies left of the middle and plays, 0.7 opens
        // the link. Moving an entry across 0.5 therefore changes what its button does.
        const bool play = e.x < 0.5f;
        button->addClickEventListener([this, play](engine::Ref*) { play ? onPlayClick() : onMoreGameClick(); });
        addChild(button);
    }
    return true;
}

void MenuView::onPlayClick() {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, MathQuiz::createScene()));
}

void MenuView::onMoreGameClick() {
    LinkRule::openOutside(moreGameUrl, "more games link");
}
