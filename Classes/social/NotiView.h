#pragma once
// The full-screen popup of one notice: its picture and typed buttons,
// downloaded into the picture cache, then queued in the UI shell and shown
// one at a time above everything. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "social/NotiViewData.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Scale9Sprite;
class Sprite;
class Texture2D;
}  // namespace engine
class AsyncData;

class NotiView : public engine::Layer {
public:
    // The view built last while it is set; otherwise a new one, kept as it.
    static NotiView* create();
    static NotiView* getInstance() { return instance; }
    void onRelease();

    bool init() override;
    // Takes notice `index` of the notice list and loads its pictures; a bad
    // index or a text-message button while that channel is hidden drops the
    // view.
    void initData(int index);

    void onFinishLoading(AsyncData* image);
    void onFinishLoadingButton(AsyncData* image);
    void onClick(engine::Ref* button);
    void onBack(engine::Ref* sender);
    // Off the screen; forgets the instance and the showing flag.
    void removeThis();

    // The picture cache: files in the writable folder named by a hash of the
    // URL. Kind 1 is the notice picture, 2 a button picture.
    void downloadAndSave(std::string url, int kind, std::string tag, std::function<void()> done);
    void createTexture(std::string url, std::string tag, int kind);
    engine::Texture2D* getFileExist(std::string url);
    static std::string getFilePathSave(std::string url);
    void openWebViewNew(std::string url, int width, int height, bool full);

    bool isRemoved() const { return _removed; }
    // Pictures asked for and not yet applied or failed.
    bool isLoading() const { return _inFlight > 0; }

    NotiViewData viewData;
    int32_t index = -1;
    std::string trackingId;
    int32_t pendingImages = 0;
    std::string costText;

    engine::TreePtr<engine::Scale9Sprite> holder;
    engine::TreePtr<engine::Sprite> background;  // the notice picture once applied
    engine::TreePtr<engine::Menu> buttonLayer;
    engine::TreePtr<engine::MenuItemSprite> btnClose;

    static NotiView* instance;  // cleared by removeThis

protected:
    NotiView() = default;
    ~NotiView() override;

private:
    void addPriceTag(engine::MenuItemSprite* item, const NotiViewButton& button);
    engine::Sprite* placeholder = nullptr;  // owned: gives a size only
    bool _removed = false;
    int _inFlight = 0;
    std::vector<std::string> _pictures;  // cache paths used, released on removal
};
