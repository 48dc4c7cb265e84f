#pragma once
// A widget showing one picture, from a file or a sprite frame.
//
// Its size follows the picture until scale9 is turned on (or
// ignoreContentAdaptWithSize(false)); then setContentSize sizes it and the
// picture is sliced (scale9) or stretched to fit. A missing picture gives an
// empty renderer of zero size; the texture cache logs the name once. Not
// touch-enabled by default.

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFile, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& imageFile, TextureResType type);

    void loadTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _file; }
    TextureResType getRenderFileType() const { return _type; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getImageRenderer() const { return _renderer; }

protected:
    ImageView() = default;
    void onSizeChanged() override;

private:
    void fitPicture();

    Scale9Sprite* _renderer = nullptr;
    std::string _file;
    TextureResType _type = TextureResType::LOCAL;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

}  // namespace engine::ui
