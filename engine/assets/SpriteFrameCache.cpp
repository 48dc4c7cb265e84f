/*
 * Turns plist atlases into named sprite frames and keeps them until they are removed. The file
 * overloads meet in loadAtlas, which parses the plist, settles the texture and passes both to
 * addSpriteFramesWithDictionary; there the readable entries are stored through addSpriteFrame. Two
 * maps must stay in step: one holds a retained frame per name, the other the names a loaded atlas
 * still owns. A name has at most one owning atlas, the last to add it, so removing an older atlas
 * leaves replaced frames alone.
 */
#include "engine/assets/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The numbers of a text like "{{1,2},{3,4}}"; false unless there are exactly
// `count` finite ones.
bool numbersIn(const std::string& text, size_t count, float* out) {
    size_t found = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Braces, commas and blanks are all plain separators, so nesting is not checked: "1 2 3 4"
        // reads the same as "{{1,2},{3,4}}".
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        const char* b = text.data() + i;
        const char* e = text.data() + text.size();
        // from_chars does not accept a leading plus sign.
        if (*b == '+') ++b;
        double v = 0;
        auto r = std::from_chars(b, e, v);
        // The count is tested before the write, so a fifth number in a rect fails here and never
        // lands past the end of the caller's array.
        if (r.ec != std::errc() || !std::isfinite(v) || found == count) return false;
        out[found++] = static_cast<float>(v);
        i = static_cast<size_t>(r.ptr - text.data());
    }
    return found == count;
}

bool readRect(const PlistValue& v, Rect& out) {
    float n[4];
    // Negative sizes are rejected, but negative origins pass and are left to warnIfPastPage.
    if (!v.isString() || !numbersIn(v.asString(), 4, n) || n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPoint(const PlistValue& v, Vec2& out) {
    float n[2];
    if (v.isNone()) {
        out = Vec2();
        return true;
    }
    if (!v.isString() || !numbersIn(v.asString(), 2, n)) return false;
    out = Vec2(n[0], n[1]);
    return true;
}

bool readSize(const PlistValue& v, Size& out) {
    float n[2];
    // An absent key is fine, and the zero size makes SpriteFrame::init fall back to the rect's
    // size. A key that is present but unreadable fails the frame.
    if (v.isNone()) {
        out = Size();
        return true;
    }
    if (!v.isString() || !numbersIn(v.asString(), 2, n) || n[0] < 0 || n[1] < 0) return false;
    out = Size(n[0], n[1]);
    return true;
}

bool finiteNumber(const PlistValue& v, float& out) {
    if (v.isNone()) {
        out = 0.f;
        return true;
    }
    // NAN as the default makes a value that is not a number fail, where a default of 0 would hide
    // it.
    double d = v.asDouble(NAN);
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// One frame dictionary in any of the four layouts, told apart by its keys.
bool readFrame(const PlistValue& f, FrameData& out) {
    if (!f.isDict()) return false;
    // The first key that matches settles the layout; a frame that then fails to read is not tried
    // as another. Missing optional keys come back as NONE, which the readers turn into defaults.
    if (f.find("textureRect")) {
        if (!readRect(f["textureRect"], out.rect) || !readPoint(f["spriteOffset"], out.offset) ||
            !readSize(f["spriteSourceSize"], out.originalSize))
            return false;
        out.rotated = f["textureRotated"].asBool(false);
        for (const PlistValue& alias : f["aliases"].asArray())
            if (alias.isString() && !alias.asString().empty()) out.aliases.push_back(alias.asString());
        return true;
    }
    if (f.find("frame")) {
        if (!readRect(f["frame"], out.rect) || !readPoint(f["offset"], out.offset) ||
            !readSize(f["sourceSize"], out.originalSize))
            return false;
        out.rotated = f["rotated"].asBool(false);
        return true;
    }
    if (f.find("x")) {
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
        if (!finiteNumber(f["x"], x) || !finiteNumber(f["y"], y) || !finiteNumber(f["width"], w) ||
            !finiteNumber(f["height"], h) || !finiteNumber(f["offsetX"], ox) ||
            !finiteNumber(f["offsetY"], oy) || !finiteNumber(f["originalWidth"], ow) ||
            !finiteNumber(f["originalHeight"], oh) || w < 0 || h < 0)
            return false;
        // This layout reads no rotation key, so `rotated` stays false.
        out.rect = Rect(x, y, w, h);
        out.offset = Vec2(ox, oy);
        // Old exporters wrote these negative at times.
        out.originalSize = Size(std::fabs(ow), std::fabs(oh));
        return true;
    }
    return false;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/menu" becomes "v1.2/menu.png", while
    // "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

// Using the resolved path lets different spellings of one file share an entry. Loading, the loaded
// check and removal all build their key here.
std::string SpriteFrameCache::atlasKey(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->lookupFullPath(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadAtlas(plist, std::string(), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadAtlas(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) return false;
    return loadAtlas(plist, std::string(), texture);
}

bool SpriteFrameCache::loadAtlas(const std::string& plist, const std::string& textureFile,
                                 Texture2D* texture) {
    if (plist.empty()) return false;
    std::string key = atlasKey(plist);
    // A loaded atlas returns here before the texture is considered, so a second call naming
    // another texture changes nothing. The key is recorded only once there is a texture, so a load
    // that failed for lack of one can be tried again.
    if (_atlases.count(key)) return true;

    PlistValue doc;
    if (!Plist::parseFile(plist, doc)) return false;  // logged by the parser
    if (!doc["frames"].isDict()) {
        logOnce("SpriteFrameCache: no frames " + key, "SpriteFrameCache: no \"frames\" dictionary in " + key);
        return false;
    }

    if (!texture) {
        std::string name = textureFile;
        const PlistValue& meta = doc["metadata"];
        if (name.empty()) name = meta["realTextureFileName"].asString();
        if (name.empty()) name = meta["textureFileName"].asString();
        if (name.empty()) name = withPngExtension(key);
        FileUtils* fu = FileUtils::getInstance();
        // A relative name is first tried in the plist's folder: "menu.png" for
        // "/res/ui/menu.plist" becomes "/res/ui/menu.png". If that file does not exist, the name
        // goes to the texture cache as written.
        std::string nextToPlist = FileUtils::isAbsolutePath(name) ? name : folderOf(key) + name;
        if (fu->isFileExist(nextToPlist)) name = nextToPlist;
        texture = TextureCache::getInstance()->addImage(name);
        if (!texture) {
            logOnce("SpriteFrameCache: no texture " + key,
                    "SpriteFrameCache: texture " + name + " of " + key + " did not load");
            return false;
        }
    }
    return addSpriteFramesWithDictionary(doc, texture, key);
}

namespace {

// A frame whose region reaches past its page is drawn clamped to the page;
// said once per frame name.
void warnIfPastPage(const FrameData& data, const Texture2D* texture, const std::string& name,
                    const std::string& source) {
    // The rect keeps the unrotated size, so a rotated frame swaps sides on the page: 10 x 30 at x
    // 80 covers x 80 to 110 and reaches past a page 100 wide.
    const float w = data.rotated ? data.rect.size.height : data.rect.size.width;
    const float h = data.rotated ? data.rect.size.width : data.rect.size.height;
    const float pw = float(texture->getPixelsWide()), ph = float(texture->getPixelsHigh());
    const Rect& r = data.rect;
    if (r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + w <= pw && r.origin.y + h <= ph) return;
    logOnce("SpriteFrameCache: past page " + source + "/" + name,
            "SpriteFrameCache: frame \"" + name + "\" of " + (source.empty() ? std::string("an atlas") : source) +
                " reaches past its " + std::to_string(texture->getPixelsWide()) + " x " +
                std::to_string(texture->getPixelsHigh()) + " page; drawn clamped to it");
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& atlas, Texture2D* texture,
                                                     const std::string& source) {
    if (!texture || !atlas["frames"].isDict()) return false;
    int format = static_cast<int>(atlas["metadata"]["format"].asInt(0));
    if (format < 0 || format > 3)
        logOnce("SpriteFrameCache: format " + source, "SpriteFrameCache: unknown atlas format " +
                                                          std::to_string(format) + " in " + source +
                                                          "; reading frames by their keys");
    // The entry is created even if no frame reads, and from then on the atlas counts as loaded. An
    // empty source gets no entry, so its frames cannot be removed by file.
    std::set<std::string>* names = source.empty() ? nullptr : &_atlases[source];
    for (const auto& entry : atlas["frames"].asDict()) {
        FrameData data;
        if (entry.first.empty() || !readFrame(entry.second, data)) {
            logOnce("SpriteFrameCache: bad frame " + source + "/" + entry.first,
                    "SpriteFrameCache: skipped unreadable frame \"" + entry.first + "\" in " + source);
            continue;
        }
        warnIfPastPage(data, texture, entry.first, source);
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, data.rect, data.rotated, data.offset, data.originalSize);
        // Must precede the insert below: replacing an existing name erases it from every atlas's
        // set, this one's included, and the insert then records the new owner.
        addSpriteFrame(frame, entry.first);
        if (names) names->insert(entry.first);
        for (const std::string& alias : data.aliases) {
            addSpriteFrame(frame, alias);
            if (names) names->insert(alias);
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot drop its last reference.
    frame->retain();
    auto hit = _frames.find(name);
    if (hit != _frames.end()) {
        hit->second->release();
        hit->second = frame;
        // The name now belongs to whoever added it last.
        for (auto& atlas : _atlases) atlas.second.erase(name);
    } else {
        _frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto hit = _frames.find(name);
    // The caller borrows this pointer and must retain it to keep it past the name's removal or
    // replacement.
    if (hit != _frames.end()) return hit->second;
    // An unknown frame is asked for again on every sprite that shows it.
    logOnceFor("SpriteFrameCache.unknown", name,
               [&name] { return "SpriteFrameCache: unknown sprite frame \"" + name + "\""; });
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _atlases.count(atlasKey(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto hit = _frames.find(name);
    if (hit == _frames.end()) return;
    hit->second->release();
    _frames.erase(hit);
    // The atlas stays listed as loaded even when its set runs empty, so adding the plist again
    // does not bring the frame back.
    for (auto& atlas : _atlases) atlas.second.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto atlas = _atlases.find(atlasKey(plist));
    if (atlas == _atlases.end()) return;
    std::set<std::string> names;
    // Taken over before the entry is erased, which destroys the set. Names since replaced from
    // elsewhere are no longer in it, so their frames stay.
    names.swap(atlas->second);
    _atlases.erase(atlas);
    for (const std::string& name : names) {
        auto hit = _frames.find(name);
        if (hit == _frames.end()) continue;
        hit->second->release();
        _frames.erase(hit);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> old;
    // Both maps are emptied before the first release, so a destructor run by it finds the cache
    // already cleared.
    old.swap(_frames);
    _atlases.clear();
    for (auto& entry : old) entry.second->release();
}

}  // namespace engine
