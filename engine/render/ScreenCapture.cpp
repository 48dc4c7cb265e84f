/*
 * Queues capture requests and serves them from the Director's render hook. captureScreen()
 * resolves the path and stores the request; renderPending() later draws the running scene once,
 * writes that canvas to each requested file and posts the results to the main-thread queue.
 * Requests and hook share the list behind pending(), which is emptied before drawing begins.
 */
#include "engine/render/ScreenCapture.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

namespace {

struct Request {
    CaptureCallback callback;
    std::string path;
};

std::vector<Request>& pending() {
    // Allocated once and never deleted, so the list stays usable while other static objects are
    // being destroyed.
    static auto* requests = new std::vector<Request>();
    return *requests;
}

void renderPending(Scene* scene) {
    if (pending().empty()) return;
    std::vector<Request> requests;
    // Takes the whole batch at once; a request added from here on waits for the next run of the
    // hook.
    requests.swap(pending());
    // The picture has the window's pixels: the design size times the view's scale.
    const Size win = Director::getInstance()->getWinSizeInPixels();
    // A missing view or an unusable scale falls back to 1. A 960 x 640 window size at 1.5 gives a
    // 1440 x 960 picture.
    float scale = 1.f;
    if (const GLView* view = Director::getInstance()->getOpenGLView()) {
        const float s = view->getScaleY();
        if (std::isfinite(s) && s > 0.f) scale = s;
    }
    Canvas canvas(static_cast<int>(std::lround(win.width * scale)), static_cast<int>(std::lround(win.height * scale)));
    bool drawn = false;
    if (scene && canvas.isValid()) {
        // The screen is opaque: what nothing covers shows black.
        canvas.clear(Color4B(0, 0, 0, 255));
        drawn = Renderer::drawRunningScene(canvas, scale);
    }
    for (Request& request : requests) {
        const bool ok = drawn && !request.path.empty() && canvas.saveToFile(request.path, false);
        if (!ok) logLine("captureScreen: cannot capture into \"" + request.path + "\"");
        if (request.callback) {
            CaptureCallback callback = std::move(request.callback);
            std::string path = request.path;
            // Captures by value, since the batch is gone by the time the queue runs this.
            MainThreadQueue::getInstance().post([callback, path, ok]() { callback(ok, path); });
        }
    }
}

}  // namespace

void captureScreen(const CaptureCallback& afterCaptured, const std::string& filename) {
    Request request;
    request.callback = afterCaptured;
    // An empty name stays an empty path, which renderPending() reports as a failure.
    request.path = filename.empty() ? std::string() : RenderTexture::fullPathFor(filename);
    if (!Director::getInstance()->getRunningScene()) {
        // Nothing to draw, and the Director renders nothing without a scene.
        logLine("captureScreen: no running scene for \"" + request.path + "\"");
        if (afterCaptured) {
            const std::string path = request.path;
            MainThreadQueue::getInstance().post([afterCaptured, path]() { afterCaptured(false, path); });
        }
        return;
    }
    pending().push_back(std::move(request));
    Director::getInstance()->setRenderHook(renderPending);
}

size_t ScreenCapture::pendingCount() { return pending().size(); }

void ScreenCapture::cancelPending() { pending().clear(); }

}  // namespace engine
