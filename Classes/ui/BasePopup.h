#pragma once
// The base of every lobby and table popup: a dimmed background that closes
// the popup when tapped, a framed panel with a title bar, a title and a close
// button, a touch barrier over the panel, the open and close effects, the
// current view id restored on close, an optional full-screen layout with a
// back button and a money bar, and tab highlighting.
//
// A subclass keeps its one live instance in a static TreePtr `instance`: its
// create(effect, ...) runs init(effect) and its own initView and stores the
// new popup (createInstance, for the classes that need nothing more); its
// onRelease clears the instance when it still names it (forgetInstance).
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class BasePopup : public engine::Layer {
public:
    using engine::Layer::init;
    // Builds the frame and starts the open effect.
    bool init(int effect);

    // Closes with the close effect, then runs callback (if set), onRelease,
    // the removal and the view-id restore. A second call while the close
    // effect plays does nothing.
    virtual void onBack(std::function<void()> callback);
    // lbMoney <- the player's chips, lbChipbank <- the safe; null skipped.
    virtual void updateMoney();
    // Nothing here; each subclass clears its instance.
    virtual void onRelease();

    void setSizeBg(float width, float height);
    // The full-screen layout; the second argument is not used.
    void setPopupFull(bool showMoney, bool unused);
    // Marks tab `index` as selected (any other index: none).
    void setButtonHighlight(int index);
    void setTitle(const std::string& text);

    bool isClosing() const { return _closing; }

    // The view id recorded after a popup closed: the lobby on the home
    // screen, then an open table, then the open ProfileView, MailView,
    // FriendsProfileView, FriendsView, KetView; otherwise the game list
    // (and the ticker goes home).
    static int viewAfterClose();

    // Loads file as the button's normal picture unless it is that already
    // (loading the same file again builds the picture again).
    static void showNormalPicture(engine::ui::Button* button, const std::string& file);
    // The size a sprite of the picture file would have (zero when the file
    // cannot be loaded), without building one.
    static engine::Size pictureSize(const std::string& file);

    engine::TreePtr<engine::ui::Button> btnOutside;
    engine::TreePtr<engine::Scale9Sprite> bgPopup;
    engine::TreePtr<engine::Scale9Sprite> bgContent;
    engine::TreePtr<engine::ui::Button> btnClose;
    engine::TreePtr<engine::Scale9Sprite> bgTitle;
    engine::TreePtr<engine::Label> lbTitle;
    engine::TreePtr<engine::Label> lbMoney;
    engine::TreePtr<engine::Label> lbChipbank;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // owned by the dispatcher
    std::vector<engine::TreePtr<engine::ui::Button>> listBtnTab;
    std::vector<engine::TreePtr<engine::Label>> listLbTab;
    int effectType = EFFECT_NONE;

protected:
    // The factory of a popup class T that befriends BasePopup: a new T,
    // init(effect) and T's initView, kept as T::instance.
    template <class T>
    static T* createInstance(EFFECT_TYPE effect) {
        auto* view = new T();
        // Its initView gives the title: the placeholder is laid out only
        // when it does not.
        view->_placeholderTitleLater = true;
        if (!view->init(effect) || !view->initView()) {
            delete view;
            return nullptr;
        }
        view->showPlaceholderTitle();
        view->autorelease();
        T::instance = view;
        return view;
    }
    // The onRelease of such a class: forgets T::instance while it names popup.
    template <class T>
    static void forgetInstance(T* popup) {
        if (T::instance == popup) T::instance = nullptr;
    }
    BasePopup() = default;

private:
    void finishClose(const std::function<void()>& callback);
    // "Title" on lbTitle when nothing gave it a text.
    void showPlaceholderTitle();
    bool _closing = false;
    bool _placeholderTitleLater = false;
};
