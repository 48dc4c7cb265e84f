/*
 * Turns an asset plan into files under the root folder. One call walks the plan's groups in turn;
 * each group's writer builds its text in memory, has pictures painted on a cairo surface and
 * encoded as PNG or JPEG, and hands the bytes to one save routine that makes folders and counts
 * successful writes. The first failed picture, atlas, skeleton, bitmap font or emitter ends the
 * run and leaves earlier files in place, while a font that cannot be copied only prints a message.
 * The font search runs once per writer and its result is kept, even when it found nothing.
 */
#include "PackWriter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <setjmp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <jpeglib.h>

#include "Painter.h"
#include "SizeTable.h"

namespace placeholder {

namespace {

namespace fs = std::filesystem;

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts the extension but keeps the folders, so a sibling file can be named by adding a new ending:
// "fonts/a.fnt" gives "fonts/a". A dot that stands before the last slash belongs to a folder, so
// "v1.2/name" comes back whole.
std::string stemPath(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Compares the ending without regard to case. Without a dot, npos + 1 wraps to 0 and the whole
// path is compared, which gives false for ordinary names.
bool isJpeg(const std::string& path) {
    std::string ext = path.substr(path.find_last_of('.') + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpg" || ext == "jpeg";
}

// Write callback for cairo's PNG stream. The closure must point to a std::string, and cairo may
// call this several times for one picture, so the bytes are appended rather than assigned.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The libjpeg error manager must stay the first member: jpegErrorExit gets only a pointer to it
// and casts that back to the whole struct to reach the jump buffer.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg's default error_exit ends the process, and a replacement must not return to the library.
// The jump lands in the setjmp branch of encodeJpegRows, which reports false instead.
void jpegErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// Memory that libjpeg allocates through jpeg_mem_dest. The struct has no destructor, so whoever
// declares it must release data with std::free, as encode does.
struct JpegBuffer {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Expects tightly packed rows of three bytes per pixel, with no padding between them. The output
// buffer belongs to the caller, so it outlives the jump taken on an error.
bool encodeJpegRows(const unsigned char* rgb, int w, int h, JpegBuffer& out) {
    jpeg_compress_struct cinfo;
    // Zeroed before setjmp so that jpeg_destroy_compress finds a null memory manager, and does
    // nothing with it, if an error strikes before the compressor is set up.
    std::memset(&cinfo, 0, sizeof cinfo);
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &out.data, &out.size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // next_scanline is advanced by jpeg_write_scanlines, so it serves as both loop counter and
        // row index. The const_cast is needed because JSAMPROW is not const; the compressor only
        // reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + size_t(cinfo.next_scanline) * size_t(w) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing flushes the last bytes and stores the final pointer and size in the buffer, so it
    // has to come before the destroy call and before the caller reads them.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// For PNG the bytes are appended to out, so callers pass an empty string. For JPEG the alpha byte
// is dropped: cairo's colours are premultiplied, so clear areas come out black and translucent
// ones darkened.
bool encode(cairo_surface_t* surface, bool jpeg, std::string& out) {
    cairo_surface_flush(surface);
    if (!jpeg) return cairo_surface_write_to_png_stream(surface, appendBytes, &out) == CAIRO_STATUS_SUCCESS;
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // ARGB32 is a native-endian 32-bit value, so shifting gives the same channels on any
            // byte order: 0xFF102030 yields 0x10, 0x20, 0x30. Rows are found by stride, which may
            // be larger than w * 4.
            uint32_t px;
            std::memcpy(&px, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
            unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            p[0] = static_cast<unsigned char>(px >> 16);
            p[1] = static_cast<unsigned char>(px >> 8);
            p[2] = static_cast<unsigned char>(px);
        }
    }
    JpegBuffer buffer;
    const bool ok = encodeJpegRows(rgb.data(), w, h, buffer);
    if (ok && buffer.data) out.assign(reinterpret_cast<const char*>(buffer.data), buffer.size);
    std::free(buffer.data);
    return ok && !out.empty();
}

// Covers text between tags, which is where the plist writers put names. Quotes are left as they
// are, so the result does not suit an attribute value.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Puts a backslash before quotes and backslashes and drops control characters below 0x20, which
// JSON does not allow raw in a string. Bytes of 0x80 and above pass through, so UTF-8 names
// survive.
std::string jsonEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out;
}

// The file of the best installed match of a fontconfig pattern; with
// needChars, only a font that has every one of them.
std::string matchedFontFile(const char* name, const std::vector<FcChar32>& needChars) {
    std::string found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    bool covers = true;
    // FcFontMatch returns the nearest font even when it lacks the wanted language, so the
    // characters are checked one by one. A font without a character set fails the check.
    if (match && !needChars.empty()) {
        covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars;
        for (FcChar32 c : needChars) covers = covers && FcCharSetHasChar(chars, c);
    }
    if (match && covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match pattern, so it is copied before the pattern is destroyed
        // below.
        found = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // Keeps only single-font files by their last four characters. A collection such as "x.ttc"
    // clears the result and counts as no font.
    const std::string lower = found.size() > 4 ? found.substr(found.size() - 4) : std::string();
    if (lower != ".ttf" && lower != ".otf" && lower != ".TTF" && lower != ".OTF") found.clear();
    return found;
}

// The app's texts are English and Myanmar: an installed sans-serif face with
// both scripts when there is one (the setup script installs Padauk), else
// the plain sans-serif.
std::string installedFontFile() {
    if (!FcInit()) return std::string();
    // The list asks for Latin letters, a digit and two code points of the Myanmar block, so a font
    // passes only when it covers samples of both scripts.
    const std::string both = matchedFontFile("sans-serif:lang=my:style=Regular", {'A', 'z', '0', 0x1000, 0x1039});
    return both.empty() ? matchedFontFile("sans-serif:style=Book", {}) : both;
}

}  // namespace

// The path must be relative, because joining an absolute one would replace the root. An existing
// file is overwritten. The folder error is not looked at here: a missing folder makes the open
// fail, and the check after close reports it.
bool PackWriter::save(const std::string& path, const std::string& bytes) {
    const fs::path full = fs::path(_root) / path;
    std::error_code ec;
    fs::create_directories(full.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes buffered bytes, so a write that fails late, as on a full disk, is
    // still seen by the test that follows.
    out.close();
    if (!out) {
        std::fprintf(stderr, "placeholder-assets: cannot write %s\n", full.string().c_str());
        return false;
    }
    ++_files;
    return true;
}

// Draws on a fresh, fully transparent surface of the given size, then encodes and saves it. The
// surface is released on both outcomes, and nothing is written when encoding fails.
bool PackWriter::writePicture(const std::string& path, int width, int height, const std::string& kind,
                              const std::string& caption) {
    const bool shade = kind == "shade";
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    if (shade && !isJpeg(path)) {
        // A half-transparent black fill with no caption: a layer that dims what lies under it.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_paint(cr);
    } else {
        paintPicture(cr, 0, 0, width, height, path, kind, _style, caption);
    }
    cairo_destroy(cr);
    std::string bytes;
    const bool ok = encode(surface, isJpeg(path), bytes) && save(path, bytes);
    cairo_surface_destroy(surface);
    return ok;
}

// Places the frames first, because the surface needs its final size before painting starts. The
// same positions then serve the drawing and the plist, so the two agree. The plist is saved only
// after the texture, which keeps it from naming a picture that failed to write.
bool PackWriter::writeAtlas(const Atlas& atlas) {
    // Shelf packing in the given order, 2 pixels apart.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places;
    int x = 0, y = 0, shelf = 0, width = 0;
    for (const Frame& f : atlas.frames) {
        // With maxWidth 1024, frames of 600x50 and 500x80 land at (0,0) and (0,52), since 602 +
        // 500 is over the limit; the texture becomes 602 x 132. The x > 0 test lets a frame wider
        // than the limit have a shelf of its own instead of leaving an empty one above it.
        if (x > 0 && x + f.width > atlas.maxWidth) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        places.push_back(Placed{x, y});
        x += f.width + 2;
        width = std::max(width, x);
        shelf = std::max(shelf, f.height);
    }
    // An atlas without frames still gets a 1 x 1 surface, as a picture of zero size could not be
    // encoded.
    const int height = std::max(1, y + shelf);
    width = std::max(1, width);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        const Frame& f = atlas.frames[i];
        // The kind comes from the size table by frame name, but the size comes from the plan, so
        // the table's width and height are not used here.
        paintPicture(cr, places[i].x, places[i].y, f.width, f.height, f.name, sizeForPath(f.name).kind, _style);
        plist << "<key>" << xmlEscape(f.name) << "</key>\n<dict>\n"
              << "<key>frame</key><string>{{" << places[i].x << "," << places[i].y << "},{" << f.width << ","
              << f.height << "}}</string>\n"
              << "<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
              << "<key>sourceColorRect</key><string>{{0,0},{" << f.width << "," << f.height << "}}</string>\n"
              << "<key>sourceSize</key><string>{" << f.width << "," << f.height << "}</string>\n</dict>\n";
    }
    cairo_destroy(cr);
    const std::string texture = baseName(stemPath(atlas.plist)) + ".png";
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
          << "<key>realTextureFileName</key><string>" << xmlEscape(texture) << "</string>\n"
          << "<key>size</key><string>{" << width << "," << height << "}</string>\n"
          << "<key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n</dict>\n</dict>\n</plist>\n";
    std::string png;
    const bool ok = encode(surface, false, png) && save(stemPath(atlas.plist) + ".png", png) &&
                    save(atlas.plist, plist.str());
    cairo_surface_destroy(surface);
    return ok;
}

// Writes three files that share a stem: the JSON, an atlas text and a small texture. Each
// animation has the same two rotation keys with angle 0, so it lasts a second without moving
// anything. An empty list yields an empty animations object.
bool PackWriter::writeSkeleton(const std::string& path, const std::vector<std::string>& animations) {
    // 150 x 150 around the node's position (the renderer's stand-in shape
    // stays clear of most of a seat), one root bone, one-second animations
    // (the last key time sets the length).
    // The slot machine's looping backdrops (the panel's and the header's)
    // draw nothing: a star the size of the machine would hide the reels.
    const bool backdrop = path == "animation/slot/bg/skeleton.json" || path == "animation/slot/header/skeleton.json";
    // The Bau Cua clock and shaker sit on the board: small.
    const bool small = path.rfind("animation/demgio/", 0) == 0 || path.rfind("animation/shake/", 0) == 0;
    // The origin is minus half the side, which centres the box: 150 gives -75, 96 gives -48, and 0
    // leaves an empty box.
    const int side = backdrop ? 0 : small ? 96 : 150;
    std::ostringstream json;
    json << "{\"skeleton\":{\"hash\":\"placeholder\",\"spine\":\"3.8.99\",\"x\":" << -side / 2 << ",\"y\":" << -side / 2
         << ",\"width\":" << side << ",\"height\":" << side
         << "},\"bones\":[{\"name\":\"root\"}],\"slots\":[],\"skins\":[{\"name\":\"default\","
            "\"attachments\":{}}],\"animations\":{";
    for (size_t i = 0; i < animations.size(); ++i) {
        if (i) json << ",";
        json << "\"" << jsonEscape(animations[i])
             << "\":{\"bones\":{\"root\":{\"rotate\":[{\"time\":0,\"angle\":0},{\"time\":1,\"angle\":0}]}}}";
    }
    json << "}}\n";
    const std::string stem = stemPath(path);
    // Only the page header is written, with no regions, since the skeleton has no attachments to
    // look up. The 4,4 size must match the picture saved below.
    const std::string atlasText = baseName(stem) + ".png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                                   "repeat: none\n";
    return save(path, json.str()) && save(stem + ".atlas", atlasText) &&
           writePicture(stem + ".png", 4, 4, "picture");
}

// The description declares no glyphs, only the line metrics and one page. scaleW and scaleH repeat
// the 64 x 64 of the page picture and must change with it.
bool PackWriter::writeBitmapFont(const std::string& path) {
    const std::string page = baseName(stemPath(path)) + ".png";
    std::ostringstream fnt;
    fnt << "info face=\"placeholder\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
           "padding=0,0,0,0 spacing=1,1\n"
        << "common lineHeight=38 base=30 scaleW=64 scaleH=64 pages=1 packed=0\n"
        << "page id=0 file=\"" << page << "\"\nchars count=0\n";
    return save(path, fnt.str()) && writePicture(stemPath(path) + ".png", 64, 64, "picture");
}

bool PackWriter::writeParticles(const std::string& path) {
    const std::string texture = baseName(stemPath(path)) + ".png";
    std::ostringstream plist;
    auto real = [&](const char* key, double v) { plist << "<key>" << key << "</key><real>" << v << "</real>\n"; };
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    real("duration", -1);
    // Thirty particles a second, each living one second, keep about 30 alive, which is the maximum
    // given here. The colours go from yellow to orange while alpha falls to 0, so particles fade
    // out.
    real("maxParticles", 30);
    real("particleLifespan", 1);
    real("emissionRate", 30);
    real("emitterType", 0);
    real("angle", 90);
    real("speed", 60);
    real("startParticleSize", 16);
    real("finishParticleSize", 4);
    real("startColorRed", 1);
    real("startColorGreen", 0.9);
    real("startColorBlue", 0.4);
    real("startColorAlpha", 1);
    real("finishColorRed", 1);
    real("finishColorGreen", 0.4);
    real("finishColorBlue", 0.1);
    real("finishColorAlpha", 0);
    plist << "<key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n</dict>\n</plist>\n";
    return save(path, plist.str()) && writePicture(stemPath(path) + ".png", 16, 16, "chip");
}

bool PackWriter::copyFont(const std::string& path) {
    // The flag is separate from the path so that an empty result is remembered too, and a pack
    // with many font names searches only once.
    if (!_fontLooked) {
        _fontLooked = true;
        _fontSource = installedFontFile();
    }
    if (_fontSource.empty()) return false;
    std::ifstream in(_fontSource, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in && save(path, bytes.str());
}

// Files are written with truncation, so if two groups give the same path the later group wins.
// Captions are looked up with find because the plan is const and most pictures need none.
bool PackWriter::write(const AssetPlan& plan) {
    for (const std::string& image : plan.images) {
        const PictureSize size = sizeForPath(image);
        const auto caption = plan.captions.find(image);
        if (!writePicture(image, size.width, size.height, size.kind,
                          caption == plan.captions.end() ? std::string() : caption->second))
            return false;
    }
    for (const Atlas& atlas : plan.atlases) {
        if (!writeAtlas(atlas)) return false;
    }
    for (const std::string& skeleton : plan.skeletons) {
        if (!writeSkeleton(skeleton, plan.animations)) return false;
    }
    for (const std::string& font : plan.bitmapFonts) {
        if (!writeBitmapFont(font)) return false;
    }
    for (const std::string& particles : plan.particles) {
        if (!writeParticles(particles)) return false;
    }
    for (const std::string& font : plan.ttfFonts) {
        if (!copyFont(font)) std::fprintf(stderr, "placeholder-assets: no installed font to copy to %s\n", font.c_str());
    }
    return true;
}

}  // namespace placeholder
