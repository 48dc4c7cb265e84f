/*
 * Builds a tappable picture node in one of two forms: a sprite over a button, or a sprite inside a
 * clipping node with a separate touch layout. Both send taps through onTap to the stored callback
 * and keep their own reference on the sprite until the avatar is destroyed. A finished download is
 * found through the key-value store, which maps its address to a file name, and only the sprite's
 * texture is swapped, so the avatar's size and clip shape stay as they were built.
 */
#include "ui/Avatar.h"

#include "core/ResourcePaths.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/ImageCacheNames.h"

namespace {

constexpr int kBorderZ = 1;
constexpr float kBorderScale = 1.1f;
constexpr float kClipAlphaThreshold = 0.1f;

engine::Sprite* pictureOf(const std::string& image) {
    engine::Sprite* sprite = engine::Sprite::create(image.empty() ? res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG : image);
    if (sprite == nullptr) {
        engine::log("avt null");
        // An empty sprite keeps the avatar usable until a picture arrives.
        sprite = engine::Sprite::create();
    }
    return sprite;
}

}  // namespace

Avatar* Avatar::create(std::string image) {
    auto* avatar = new Avatar();
    if (!avatar->initPlain(image)) {
        // Until autorelease the object belongs to this function alone, so a failed init deletes it
        // directly.
        delete avatar;
        return nullptr;
    }
    avatar->autorelease();
    return avatar;
}

Avatar* Avatar::createWithClip(std::string mask, int border) {
    auto* avatar = new Avatar();
    if (!avatar->initClipped(mask, border)) {
        delete avatar;
        return nullptr;
    }
    avatar->autorelease();
    return avatar;
}

Avatar::~Avatar() {
    // Gives back the reference taken in init; the pointer is still null when init stopped before
    // making the picture.
    if (spriteAvatar != nullptr) spriteAvatar->release();
}

bool Avatar::initPlain(const std::string& image) {
    if (!engine::Node::init()) return false;
    setCascadeColorEnabled(true);
    firstPicture = image.empty() ? res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG : image;
    spriteAvatar = pictureOf(image);
    // Without this reference the sprite could be destroyed on leaving its parent, while
    // onAvatarFinishLoading still reads the pointer.
    spriteAvatar->retain();
    engine::ui::Button* button = engine::ui::Button::create(res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG);
    button->setSwallowTouches(true);
    button->addClickEventListener([this](engine::Ref*) { onTap(); });
    setContentSize(spriteAvatar->getContentSize());
    spriteAvatar->setPosition(0.f, 0.f);
    addChild(button);
    addChild(spriteAvatar);
    return true;
}

bool Avatar::initClipped(const std::string& mask, int border) {
    if (!engine::Node::init()) return false;
    setCascadeColorEnabled(true);
    const std::string picture = mask.empty() ? res::IMG_GAMELISTNEW_DEFAULT_AVATAR_PNG : mask;
    firstPicture = picture;
    spriteAvatar = pictureOf(picture);
    spriteAvatar->retain();
    layoutTouch = engine::ui::Layout::create();
    layoutTouch->setContentSize(spriteAvatar->getContentSize());
    layoutTouch->setTouchEnabled(true);
    // Unlike the plain form's button, this lets nodes beneath see the touch too, until
    // setAvtSwallowTouches changes it.
    layoutTouch->setSwallowTouches(false);
    layoutTouch->addClickEventListener([this](engine::Ref*) { onTap(); });
    layoutTouch->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    spriteAvatar->setPosition(0.f, 0.f);
    // The stencil is a second sprite of the same picture. A later download changes only
    // spriteAvatar, so the clip keeps the mask's shape.
    engine::Sprite* stencil = pictureOf(picture);
    stencil->setPosition(0.f, 0.f);
    setContentSize(stencil->getContentSize());
    clippingNode = engine::ClippingNode::create(stencil);
    clippingNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    clippingNode->setAlphaThreshold(kClipAlphaThreshold);
    addChild(layoutTouch);
    clippingNode->setCascadeOpacityEnabled(true);
    addChild(clippingNode);
    setBorder(border);
    clippingNode->addChild(spriteAvatar);
    return true;
}

// Values other than -1 and 0 change only borderType. If the frame's picture fails to load, the
// type is still recorded and the next call with 0 tries again.
void Avatar::setBorder(int type) {
    if (type == -1) {
        if (spriteBorder != nullptr) spriteBorder->setVisible(false);
    } else if (type == 0) {
        if (spriteBorder == nullptr) {
            spriteBorder = engine::Sprite::create(res::IMG_COMMON_BORDER_AVA_PNG);
            if (spriteBorder != nullptr) {
                spriteBorder->setScale(kBorderScale);
                // A child of the avatar rather than of the clipping node, so the mask does not cut
                // the frame; its z order puts it above the clip.
                addChild(spriteBorder, kBorderZ);
            }
        }
        if (spriteBorder != nullptr) spriteBorder->setVisible(true);
    }
    borderType = type;
}

void Avatar::setCallBack(std::function<void()> callback) {
    if (callback) callbackClick = std::move(callback);
}

void Avatar::setTexture(engine::Texture2D* texture) {
    if (texture != nullptr && spriteAvatar != nullptr) spriteAvatar->setTexture(texture);
}

void Avatar::setColorAvatar(const engine::Color3B& colour) { setColor(colour); }

void Avatar::setAvtTouchEnabled(bool enabled) {
    // Has no effect on a plain avatar, whose button is not kept in a field.
    if (layoutTouch != nullptr) layoutTouch->setTouchEnabled(enabled);
}

void Avatar::setAvtSwallowTouches(bool swallow) {
    if (layoutTouch != nullptr) layoutTouch->setSwallowTouches(swallow);
}

void Avatar::onTap() {
    engine::log("Click avatar...");
    if (callbackClick) callbackClick();
}

void Avatar::showFirstPicture() {
    if (spriteAvatar != nullptr) spriteAvatar->setTexture(firstPicture);
}

void Avatar::onAvatarFinishLoading(std::string url) {
    if (spriteAvatar == nullptr || spriteAvatar->getParent() == nullptr) return;
    if (url != pictureUrl) return;
    const std::string name = engine::KeyValueStore::getInstance()->getStringForKey(url.c_str(), "");
    engine::log("nameImg la %s", name.c_str());
    // The stored name is appended to the writable directory, so it must pass as a plain file name
    // before a path is built from it.
    if (!ImageCacheNames::isPlainFileName(name)) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return;
    // This sprite only loads the file; its texture is handed to spriteAvatar and the sprite itself
    // is never added to the tree.
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (sprite == nullptr) {
        engine::log("avatar: texture = null");
        return;
    }
    spriteAvatar->setTexture(sprite->getTexture());
    engine::log("load done avatar");
}
