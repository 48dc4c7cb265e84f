#pragma once
// Sprite frames by name, filled from plist atlases.
//
// Atlas formats 0 to 3 are read: a "frames" dictionary of frame name to frame
// dictionary, and an optional "metadata" dictionary ("format",
// "textureFileName" / "realTextureFileName"). A frame's keys tell its format,
// so a missing or wrong "format" does no harm:
//   0: "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth",
//      "originalHeight"
//   1, 2: "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" (2 only),
//      "sourceSize" "{w,h}"
//   3: "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize",
//      and "aliases" (more names for the frame)
// The texture is "realTextureFileName", else "textureFileName", else the
// plist's own name with ".png"; it is looked up next to the plist first, then
// through the search paths. A frame that does not read is skipped (logged
// once); an atlas whose texture is missing adds nothing. Main thread only.

#include <map>
#include <set>
#include <string>

namespace engine {

class PlistValue;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the atlas's frames (an earlier frame of the same name is replaced).
    // False when the plist is missing or broken or its texture cannot load.
    // Loading an atlas that is already loaded does nothing and returns true.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from an already-parsed atlas dictionary.
    bool addSpriteFramesWithDictionary(const PlistValue& atlas, Texture2D* texture,
                                       const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr when unknown (logged once per name).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Silent probe.
    bool hasSpriteFrame(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames this atlas added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame and forgets every loaded atlas.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool loadAtlas(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    std::string atlasKey(const std::string& plist) const;

    std::map<std::string, SpriteFrame*> _frames;
    // Atlas key (full path) -> names of the frames it added.
    std::map<std::string, std::set<std::string>> _atlases;
};

}  // namespace engine
