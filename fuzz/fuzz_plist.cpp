// Arbitrary bytes as a property list; a document that parses is then read as
// a sprite atlas against a small placeholder texture, and its frames dropped
// again so the cache stays small.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Plist.h"
#include "engine/assets/PlistValue.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace {

engine::Texture2D* texture = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The log keeps one line: an input then frees the lines it adds, so the
    // fuzzer's leak check has nothing to look at.
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    texture = new engine::Texture2D();
    texture->initWithSize(64, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue value;
    std::string error;
    const bool ok = engine::Plist::parse(text, value, &error);
    // A failed parse leaves nothing behind and names its reason.
    if (!ok && (!value.isNone() || error.empty())) __builtin_trap();
    if (ok && value.isDict()) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithDictionary(value, texture, "fuzz.plist");
        cache->removeSpriteFrames();
        engine::AutoreleasePool::getInstance().clear();
    }
    return 0;
}
