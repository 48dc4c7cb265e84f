#pragma once
// Screen capture after the current frame.
//
// captureScreen() asks for the running scene to be drawn at the window size
// (design points, one pixel each) when the current frame renders (the
// Director's render step; the next frame's when asked outside a frame) and
// saved into the file: PNG, or JPEG for .jpg/.jpeg names; a plain name goes
// into the writable folder, a full path is used as it is. The callback gets
// (written, full path) from the main-thread queue at the start of the frame
// after the capture, in the order the captures were asked for. A frame with
// several captures draws the scene once. Asked with no running scene, the
// capture fails (false, with the path, on the next frame). Main thread only.
//
// The capture works through the Director's render hook, which it installs
// on every call (Director::reset() drops it).

#include <functional>
#include <string>

namespace engine {

using CaptureCallback = std::function<void(bool succeed, const std::string& outputFile)>;

void captureScreen(const CaptureCallback& afterCaptured, const std::string& filename);

class ScreenCapture {
public:
    // Captures asked for and not yet drawn.
    static size_t pendingCount();
    // Drops the captures not yet drawn, without calling back (tests).
    static void cancelPending();
};

}  // namespace engine
