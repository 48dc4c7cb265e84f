#pragma once
// Font faces for the renderer: a TrueType/OpenType file found through the
// search paths, or a family name resolved by fontconfig. A file that is
// missing or does not load is logged once and the fallback family is used,
// so text always draws with whatever fonts are installed. Main thread only.

#include <map>
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace engine {

class FontFaces {
public:
    static constexpr const char* FALLBACK_FAMILY = "DejaVu Sans";

    static FontFaces& getInstance();

    // Face of the font file (a name for the search paths, or a full path);
    // the fallback when it cannot be loaded. Owned by the cache.
    cairo_font_face_t* faceForFile(const std::string& fontFile);
    // Face of an installed family ("" = the fallback).
    cairo_font_face_t* faceForFamily(const std::string& family, bool bold = false);
    // True when the file loaded (after faceForFile asked for it).
    bool isFileLoaded(const std::string& fontFile) const;

    void clear();

private:
    FontFaces() = default;
    cairo_font_face_t* loadFile(const std::string& fullPath);

    struct FileFace {
        cairo_font_face_t* face = nullptr;  // nullptr: failed to load
    };
    std::map<std::string, FileFace> _files;
    std::map<std::string, cairo_font_face_t*> _families;
    void* _library = nullptr;  // FT_Library
};

}  // namespace engine
