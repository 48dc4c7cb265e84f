#pragma once
// One player picture, optionally clipped to a mask and framed by a border,
// that reports taps. Downloads replace the picture's texture; colour set on
// the avatar reaches the picture. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

class Avatar : public engine::Node {
public:
    // Unclipped, showing `image` (the default picture when empty), with a
    // swallowing tap button under the picture.
    static Avatar* create(std::string image = "");
    // Clipped to the shape of `mask` (also the first picture).
    static Avatar* createWithClip(std::string mask, int border);

    // -1 hides the frame, 0 shows it (made once).
    void setBorder(int type);
    // An empty function is ignored.
    void setCallBack(std::function<void()> callback);
    void setTexture(engine::Texture2D* texture);
    void setColorAvatar(const engine::Color3B& colour);
    void setAvtTouchEnabled(bool enabled);
    void setAvtSwallowTouches(bool swallow);
    // A picture download of `url` finished: show its file if the picture is
    // still in the tree and `url` is still the address it is to show.
    void onAvatarFinishLoading(std::string url);
    // Back to the picture it was made with (the default face).
    void showFirstPicture();

    // The address whose picture the avatar is to show (set by
    // GameUIManager::buildAvatar); a download of an earlier one that lands
    // later is dropped.
    std::string pictureUrl;

    int borderType = -1;
    engine::ui::Layout* layoutTouch = nullptr;      // child; clipped avatars only
    // Child of the avatar or of the clip; also held counted, so a download
    // that lands after it was taken out finds it without a parent.
    engine::Sprite* spriteAvatar = nullptr;
    engine::Sprite* spriteBorder = nullptr;         // child once made
    engine::ClippingNode* clippingNode = nullptr;   // child; clipped avatars only
    std::function<void()> callbackClick;

    ~Avatar() override;

protected:
    Avatar() = default;

private:
    std::string firstPicture;

    bool initPlain(const std::string& image);
    bool initClipped(const std::string& mask, int border);
    void onTap();
};
