/*
 * Loads font files through FreeType, wraps them as cairo font faces and caches them by file name,
 * next to a second cache of faces made from family names. A file lookup that fails ends in the
 * family cache with the fallback name, so both routes hand back a face that the cache owns.
 * FreeType is started by the first file load and its handle is kept for later ones.
 */
#include "engine/render/FontFaces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Cairo identifies user data by the address of the key, not by its contents.
const cairo_user_data_key_t kFaceKey = {0};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

FontFaces& FontFaces::getInstance() {
    // Never destroyed: faces may be referenced until the process ends.
    static FontFaces* instance = new FontFaces();
    return *instance;
}

cairo_font_face_t* FontFaces::loadFile(const std::string& fullPath) {
    if (!_library) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return nullptr;
        _library = library;
    }
    FT_Face ftFace = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(_library), fullPath.c_str(), 0, &ftFace) != 0 || !ftFace) return nullptr;
    if (!(ftFace->face_flags & FT_FACE_FLAG_SCALABLE)) {
        FT_Done_Face(ftFace);
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo does not own the FT_Face, so it is attached as user data and doneFace() frees it when
    // the last reference to the cairo face goes. If attaching fails, that callback is not
    // registered and the FT_Face is freed by hand, after the cairo face that uses it.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(face, &kFaceKey, ftFace, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
        return nullptr;
    }
    return face;
}

cairo_font_face_t* FontFaces::faceForFile(const std::string& fontFile) {
    auto it = _files.find(fontFile);
    // A failed load is stored as well, with a null face, so the search and the load are not
    // repeated until clear().
    if (it == _files.end()) {
        FileFace entry;
        const std::string path = fontFile.empty() ? std::string() : FileUtils::getInstance()->lookupFullPath(fontFile);
        if (!path.empty()) entry.face = loadFile(path);
        if (!entry.face) {
            logOnce("Renderer.font " + fontFile, "Renderer: cannot load font \"" + fontFile + "\", using " +
                                                     FALLBACK_FAMILY);
        }
        it = _files.emplace(fontFile, entry).first;
    }
    return it->second.face ? it->second.face : faceForFamily("");
}

bool FontFaces::isFileLoaded(const std::string& fontFile) const {
    auto it = _files.find(fontFile);
    return it != _files.end() && it->second.face != nullptr;
}

cairo_font_face_t* FontFaces::faceForFamily(const std::string& family, bool bold) {
    const std::string name = family.empty() ? std::string(FALLBACK_FAMILY) : family;
    // The weight is part of the key: "DejaVu Sans|bold" and "DejaVu Sans|" are separate entries.
    // An empty family shares the entry of the fallback name.
    const std::string key = name + (bold ? "|bold" : "|");
    auto it = _families.find(key);
    if (it != _families.end()) return it->second;
    cairo_font_face_t* face = cairo_toy_font_face_create(name.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    _families.emplace(key, face);
    return face;
}

void FontFaces::clear() {
    for (auto& entry : _files) {
        // Drops the cache's own reference; a face still referenced elsewhere, by a cairo context
        // for instance, lives on.
        if (entry.second.face) cairo_font_face_destroy(entry.second.face);
    }
    _files.clear();
    for (auto& entry : _families) cairo_font_face_destroy(entry.second);
    _families.clear();
}

}  // namespace engine
