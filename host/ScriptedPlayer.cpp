/*
 * Plays a JSON list of steps against the running game: a step waits until a named node, a text or
 * both are shown, then taps, drags, types, opens a popup or takes a screenshot. load() and
 * loadText() fill _steps, and beforeFrame() then moves the script on by at most one stage a call.
 * _index picks the step, _metAt holds when its condition was met, and _touchPhase says whether a
 * tap or drag is still in progress (0 for neither). Nodes are looked up afresh on each waiting
 * frame, so no node pointer is kept between frames. The last step or a time-out goes through
 * finish(), and the following beforeFrame() ends the director.
 */
#include "ScriptedPlayer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "frontend/LoginView.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "games/vevi2/Vevi2View.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace {

// Down, moves and up must carry the same id to count as one touch.
constexpr int kTouchId = 7;
// Where the last tap went down. The up uses this point again, so it doesn't matter if the node
// moves or goes away in between.
engine::Vec2 g_tapAt;
// Where the drag began. Moves are measured from here and not from the node, which may itself
// follow the finger.
engine::Vec2 g_dragFrom;

// A node's own flag is not enough: one hidden ancestor hides it too, so the whole parent chain is
// walked.
bool shown(engine::Node* node) {
    if (node == nullptr || !node->isRunning()) return false;
    for (engine::Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Depth first, parent before children. A match that isn't shown does not stop the search, so among
// nodes of the same name the first shown one is returned.
engine::Node* findIn(engine::Node* root, const std::string& name) {
    if (root == nullptr) return nullptr;
    if (root->getName() == name && shown(root)) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findIn(child, name)) return found;
    return nullptr;
}

// Matches part of a text, so "10" also finds "100". Hidden branches are cut off at their top node.
engine::Node* findTextIn(engine::Node* root, const std::string& text) {
    if (root == nullptr || !root->isVisible()) return nullptr;
    const std::string* shownText = nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(root)) shownText = &label->getString();
    else if (auto* widget = dynamic_cast<engine::ui::Text*>(root)) shownText = &widget->getString();
    if (shownText != nullptr && shownText->find(text) != std::string::npos && shown(root)) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = findTextIn(child, text)) return found;
    return nullptr;
}

// The first shown node that runs an action (hidden ones move nothing on screen).
const engine::Node* busyIn(const engine::Node* root) {
    if (root == nullptr || !root->isRunning() || !root->isVisible()) return nullptr;
    // An action that never ends keeps the scene busy for good; a settling step then goes on only
    // through its time limit.
    if (root->getNumberOfRunningActions() > 0) return root;
    for (engine::Node* child : root->getChildren())
        if (const engine::Node* busy = busyIn(child)) return busy;
    return nullptr;
}

// The content rectangle is taken through the node's world transform first, so the scale and
// position of its parents count in the touch point.
engine::Vec2 worldCenter(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Rect box =
        node->getNodeToWorldTransform().applyToRect(engine::Rect(0.f, 0.f, size.width, size.height));
    return engine::Vec2(box.getMidX(), box.getMidY());
}

// A slot below zero or past the end gives nullptr, which shown() answers with false, so callers
// need no range check.
template <class T>
engine::Node* slotNode(const std::vector<engine::TreePtr<T>>& list, int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < list.size() ? list[static_cast<size_t>(slot)].get() : nullptr;
}

// A part of the open Vevi2 table by its script name; nullptr when the table
// or the part is not there.
engine::Node* vevi2Part(const std::string& name) {
    auto* table = dynamic_cast<Vevi2View*>(GameUIManager::getInstance()->gameView.get());
    if (table == nullptr) return nullptr;
    // Parts are returned whether visible or not; findShown() does the shown() test on them.
    if (name == "vevi2.squeeze") return table->nodeSelectCard.get();
    if (name == "vevi2.squeezeCover") return table->cardTopSelect.get();
    if (name == "vevi2.squeezeFinish") return table->btnSelectFinish.get();
    Player* me = table->myPlayer;
    if (name == "vevi2.myCard") return me != nullptr && !me->listCard.empty() ? me->listCard[0].get() : nullptr;
    // One script name covers both outcomes: whichever mark of the player's slot is on screen is
    // returned, and nullptr while neither is.
    if (name == "vevi2.myResult" && me != nullptr) {
        const int slot = table->slotOf(me);
        for (engine::Node* mark : {slotNode(table->listLose, slot), slotNode(table->listAnimWin, slot)})
            if (shown(mark)) return mark;
    }
    return nullptr;
}

// A part of the open Vevi Plus table by its script name.
engine::Node* veviPlusPart(const std::string& name) {
    auto* table = dynamic_cast<VeviPlusGameView*>(GameUIManager::getInstance()->gameView.get());
    if (table == nullptr) return nullptr;
    if (name == "veviplus.squeeze") return table->nodeSelectCard.get();
    if (name == "veviplus.squeezeCover") return table->cardTop.get();
    if (name == "veviplus.squeezeFinish") return table->btnFinish.get();
    Player* me = table->myPlayer;
    if (name == "veviplus.myCard") return me != nullptr && !me->listCard.empty() ? me->listCard[0].get() : nullptr;
    if (name == "veviplus.myResult" && me != nullptr) {
        const int slot = table->slotOf(me);
        for (engine::Node* mark : {slotNode(table->listAnimLose, slot), slotNode(table->listAnimWin, slot),
                                   slotNode(table->listAnimDraw, slot)})
            if (shown(mark)) return mark;
    }
    return nullptr;
}

}  // namespace

bool ScriptedPlayer::load(const std::string& scriptFile, const std::string& shotDir) {
    std::ifstream in(scriptFile);
    if (!in) {
        engine::log("player: no script %s", scriptFile.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str(), shotDir);
}

// A malformed script returns false before any state is touched. An empty step list also returns
// false, but it replaces the old steps and marks the player finished.
bool ScriptedPlayer::loadText(const std::string& json, const std::string& shotDir) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("steps") || !doc["steps"].IsArray()) {
        engine::log("player: the script is not {\"steps\": [...]}");
        return false;
    }
    _steps.clear();
    for (const rapidjson::Value& s : doc["steps"].GetArray()) {
        // Skipped entries get no number, so step numbers in the log count only the objects.
        if (!s.IsObject()) continue;
        Step step;
        // A missing key and one of the wrong type both give an empty string, which beforeFrame()
        // reads as "not asked for".
        auto text = [&s](const char* key) {
            return s.HasMember(key) && s[key].IsString() ? std::string(s[key].GetString()) : std::string();
        };
        step.wait = text("wait");
        step.tap = text("tap");
        step.shot = text("shot");
        step.drag = text("drag");
        step.type = text("type");
        step.text = text("text");
        if (s.HasMember("settle") && s["settle"].IsNumber()) step.settle = std::max(0.f, s["settle"].GetFloat());
        if (s.HasMember("by") && s["by"].IsArray() && s["by"].Size() == 2 && s["by"][0].IsNumber() &&
            s["by"][1].IsNumber()) {
            step.dragX = s["by"][0].GetFloat();
            step.dragY = s["by"][1].GetFloat();
        }
        if (s.HasMember("duration") && s["duration"].IsNumber()) step.duration = std::max(0.f, s["duration"].GetFloat());
        if (s.HasMember("delay") && s["delay"].IsNumber()) step.delay = s["delay"].GetFloat();
        if (s.HasMember("timeout") && s["timeout"].IsNumber()) step.timeout = s["timeout"].GetFloat();
        if (s.HasMember("optional") && s["optional"].IsBool()) step.optional = s["optional"].GetBool();
        if (s.HasMember("popup") && s["popup"].IsInt()) step.popup = s["popup"].GetInt();
        _steps.push_back(step);
    }
    _shotDir = shotDir;
    _index = 0;
    _elapsed = 0.f;
    // Below zero means the condition is not met yet; otherwise it is the _elapsed value at which
    // it was.
    _metAt = -1.f;
    _finished = _steps.empty();
    engine::log("player: %zu steps", _steps.size());
    return !_steps.empty();
}

engine::Node* ScriptedPlayer::findShown(const std::string& name) {
    GameUIManager* ui = GameUIManager::getInstance();
    engine::Node* screen = nullptr;
    if (name == "loginView") screen = ui->loginView.get();
    else if (name == "gameListView") screen = ui->gameListView.get();
    else if (name == "lobbyView") screen = ui->lobbyView.get();
    else if (name == "gameView") screen = ui->gameView.get();
    // An existing screen decides the answer alone. Only when its pointer is null does the name go
    // on to the tree search below.
    if (screen != nullptr) return shown(screen) ? screen : nullptr;
    if (name.rfind("vevi2.", 0) == 0) {
        engine::Node* part = vevi2Part(name);
        return shown(part) ? part : nullptr;
    }
    if (name.rfind("veviplus.", 0) == 0) {
        engine::Node* part = veviPlusPart(name);
        return shown(part) ? part : nullptr;
    }
    return findIn(engine::Director::getInstance()->getRunningScene(), name);
}

engine::Node* ScriptedPlayer::findShownText(const std::string& text) {
    // An empty text would be found in every label, hence the early nullptr.
    return text.empty() ? nullptr : findTextIn(engine::Director::getInstance()->getRunningScene(), text);
}

bool ScriptedPlayer::sceneBusy() { return busyIn(engine::Director::getInstance()->getRunningScene()) != nullptr; }

// Sends only the down. The caller must set _touchPhase to 1 so that the next frame sends the up.
void ScriptedPlayer::tapNode(engine::Node* node) {
    g_tapAt = worldCenter(node);
    engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(kTouchId, g_tapAt);
}

// Without a folder or a name nothing is captured. A failed capture is only logged and does not
// stop the script.
void ScriptedPlayer::shoot(const std::string& name) {
    if (_shotDir.empty() || name.empty()) return;
    engine::captureScreen(
        [](bool ok, const std::string& path) {
            engine::log("player: %s %s", ok ? "screenshot" : "screenshot failed:", path.c_str());
        },
        _shotDir + "/" + name + ".png");
}

void ScriptedPlayer::next() {
    ++_index;
    _elapsed = 0.f;
    _metAt = -1.f;
    _stillFor = 0.f;
    if (_index >= _steps.size()) finish("script done");
}

void ScriptedPlayer::finish(const char* why) {
    engine::log("player: %s", why);
    _endNext = true;  // after this frame, so its screenshot is drawn
}

void ScriptedPlayer::beforeFrame(float dt) {
    if (_finished) return;
    if (_endNext) {
        _finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    if (_touchPhase == 1) {
        // The up of a tap, one frame after its down.
        engine::Director::getInstance()->getEventDispatcher()->queueTouchEnded(kTouchId, g_tapAt);
        _touchPhase = 0;
        next();
        return;
    }
    if (_index >= _steps.size()) return;
    const Step& step = _steps[_index];
    if (_touchPhase == 2) {
        // One move a frame, then the release where the drag ends.
        _dragElapsed += dt;
        // With by [100, 0], duration 0.5 and 0.2 elapsed, part is 0.4 and the touch is 40 from its
        // start. The cap keeps a long frame from overshooting, and a zero duration ends the drag
        // at once.
        const float part = step.duration > 0.f ? std::min(1.f, _dragElapsed / step.duration) : 1.f;
        const engine::Vec2 at = g_dragFrom + engine::Vec2(step.dragX * part, step.dragY * part);
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        events->queueTouchMoved(kTouchId, at);
        // The drag's picture is asked for once, on the first frame at or past halfway, while the
        // touch is still down.
        if (!_dragShot && part >= 0.5f) {
            _dragShot = true;
            shoot(step.shot);
        }
        if (part >= 1.f) {
            events->queueTouchEnded(kTouchId, at);
            _touchPhase = 0;
            next();
        }
        return;
    }
    _elapsed += dt;
    // One target a step: tap wins over drag, and drag over wait, so "wait" is ignored in a step
    // that taps.
    const std::string& target = !step.tap.empty() ? step.tap : !step.drag.empty() ? step.drag : step.wait;
    engine::Node* node = target.empty() ? nullptr : findShown(target);
    const bool textMet = step.text.empty() || findShownText(step.text) != nullptr;
    // Target and text must be there in the same frame. With neither given this holds at once,
    // which makes the step a plain delay.
    if (_metAt < 0.f && (target.empty() || node != nullptr) && textMet) _metAt = _elapsed;
    if (_metAt >= 0.f && step.settle > 0.f && _elapsed - _metAt >= step.delay) {
        // Settling: the step waits on until the scene has run no action for `settle` seconds.
        const engine::Node* busy = busyIn(engine::Director::getInstance()->getRunningScene());
        // Any running action sets the count back to zero: with settle 0.5 and frames of 0.25, two
        // still frames in a row are needed.
        _stillFor = busy != nullptr ? 0.f : _stillFor + dt;
        if (_stillFor < step.settle) {
            // Running out of time here is no failure: the step carries on and does its action.
            if (_elapsed < step.timeout + step.delay) return;
            engine::log("player: step %zu did not settle (\"%s\" still moves); going on", _index,
                        busy != nullptr ? busy->getName().c_str() : "");
        }
    }
    if (_metAt >= 0.f && _elapsed - _metAt >= step.delay) {
        if (!step.drag.empty()) {
            // The node went away during the delay, so the wait and its delay start over. _elapsed
            // runs on, so the time limit still counts from the start of the step.
            if (node == nullptr) {
                _metAt = -1.f;
                return;
            }
            engine::log("player: drag %s by %.0f,%.0f", step.drag.c_str(), step.dragX, step.dragY);
            g_dragFrom = worldCenter(node);
            engine::Director::getInstance()->getEventDispatcher()->queueTouchBegan(kTouchId, g_dragFrom);
            _touchPhase = 2;
            _dragElapsed = 0.f;
            _dragShot = false;
            return;
        }
        if (!step.tap.empty()) {
            auto* widget = dynamic_cast<engine::ui::Widget*>(node);
            if (widget != nullptr && !widget->isEnabled()) return;  // shown but not taking taps yet
            if (node == nullptr) {  // gone during the delay: wait for it again
                _metAt = -1.f;
                return;
            }
            engine::log("player: tap %s", step.tap.c_str());
            shoot(step.shot);
            tapNode(node);
            _touchPhase = 1;
            return;
        }
        if (step.popup >= 0) {
            engine::log("player: popup %d", step.popup);
            GameUIManager::getInstance()->addRunningPopup(step.popup);
        }
        // Text is typed only when the target is an edit box; otherwise it is dropped and the step
        // still completes.
        if (auto* box = dynamic_cast<engine::ui::EditBox*>(node); box != nullptr && !step.type.empty()) {
            box->openKeyboard();
            box->insertText(step.type);
            box->closeKeyboard();
        }
        shoot(step.shot);
        next();
        return;
    }
    // The delay is added so that it doesn't eat into the waiting time: with timeout 10 and delay
    // 2, a target first seen at 9 is acted on at 11, before the limit of 12.
    if (_elapsed >= step.timeout + step.delay) {
        if (step.optional) {
            // A skipped step is part of the play (no draw offered), so it leaves no shot.
            engine::log("player: optional step %zu (%s) skipped%s%s", _index, target.c_str(),
                        step.shot.empty() ? "" : ", no shot ", step.shot.c_str());
            next();
            return;
        }
        engine::log("player: step %zu (%s) timed out", _index, target.c_str());
        // Step 4 waiting for gameView gives "timeout_4_gameView"; a step without a target ends in
        // "delay".
        shoot("timeout_" + std::to_string(_index) + "_" + (target.empty() ? "delay" : target));
        timedOut = true;
        finish("ended on a time-out");
    }
}
