#pragma once
// Writes the placeholder pack into a folder: pictures drawn by the painter
// (cards as cards, the rest as quiet shapes), sprite-frame atlases (a PNG and
// a format-2 plist), skeleton JSON files with one-second animations (and an atlas beside each), bitmap-font
// descriptions, emitter plists, and copies of an installed TrueType font
// under the font names the app asks for.

#include <string>

#include "AssetPlan.h"
#include "Painter.h"

namespace placeholder {

class PackWriter {
public:
    explicit PackWriter(const std::string& root, PaintStyle style = PaintStyle()) : _root(root), _style(style) {}

    // Everything in the plan; false after the first file that fails.
    bool write(const AssetPlan& plan);

    // kind: the size table's kind of the picture; "shade" is a half-transparent
    // black fill (PNG only).
    // caption: a text the picture shows (a game's name), "" for none.
    bool writePicture(const std::string& path, int width, int height, const std::string& kind,
                      const std::string& caption = std::string());
    bool writeAtlas(const Atlas& atlas);
    bool writeSkeleton(const std::string& path, const std::vector<std::string>& animations);
    bool writeBitmapFont(const std::string& path);
    bool writeParticles(const std::string& path);
    // False when no installed font file was found (not an error for the pack).
    bool copyFont(const std::string& path);

    size_t filesWritten() const { return _files; }

private:
    bool save(const std::string& path, const std::string& bytes);

    std::string _root;
    PaintStyle _style;
    std::string _fontSource;
    bool _fontLooked = false;
    size_t _files = 0;
};

}  // namespace placeholder
