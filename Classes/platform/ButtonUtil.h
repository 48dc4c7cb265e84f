#pragma once
// Tappable menu items whose pressed image is the same picture in grey.
// Static functions only.
//
// The target is not retained: it is the screen that holds the menu, and it
// outlives its items. A missing picture (or texture) gives an item of zero
// size (logged once per name), never a crash.

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
class MenuItemSprite;
class Texture2D;
}  // namespace engine

class ButtonUtil {
public:
    using Handler = std::function<void(engine::Ref*)>;

    template <class T>
    static engine::MenuItemSprite* createButtonWithImage(const char* imageFile, T* target,
                                                         void (T::*handler)(engine::Ref*)) {
        return createButtonWithImage(imageFile, bind(target, handler));
    }
    template <class T>
    static engine::MenuItemSprite* createButtonWithSprite(engine::Texture2D* texture, T* target,
                                                          void (T::*handler)(engine::Ref*)) {
        return createButtonWithSprite(texture, bind(target, handler));
    }

    // The same with the handler as a function of the tapped item.
    static engine::MenuItemSprite* createButtonWithImage(const char* imageFile, const Handler& handler);
    static engine::MenuItemSprite* createButtonWithSprite(engine::Texture2D* texture, const Handler& handler);

private:
    template <class T>
    static Handler bind(T* target, void (T::*handler)(engine::Ref*)) {
        if (target == nullptr || handler == nullptr) return Handler();
        return [target, handler](engine::Ref* item) { (target->*handler)(item); };
    }
};
