#pragma once

namespace engine {
// Referenced from Log.cpp so the sanitizer defaults are always linked.
int sanitizerDefaultsAnchor();
}  // namespace engine
