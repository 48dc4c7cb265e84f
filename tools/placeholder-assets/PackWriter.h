#pragma once
// Writes the placeholder pack into a folder: pictures showing their own file
// name, sprite-frame atlases (a PNG and a format-2 plist), skeleton JSON
// files with one-second animations (and an atlas beside each), bitmap-font
// descriptions, emitter plists, and copies of an installed TrueType font
// under the font names the app asks for.

#include <string>

#include "AssetPlan.h"

namespace placeholder {

class PackWriter {
public:
    explicit PackWriter(const std::string& root) : _root(root) {}

    // Everything in the plan; false after the first file that fails.
    bool write(const AssetPlan& plan);

    // shade: a half-transparent black fill in place of the labelled tile (PNG only).
    bool writePicture(const std::string& path, int width, int height, const std::string& caption, bool shade = false);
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
    std::string _fontSource;
    bool _fontLooked = false;
    size_t _files = 0;
};

}  // namespace placeholder
