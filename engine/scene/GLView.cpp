/*
 * Maps between frame points (y down from the top) and design points (y up) under a resolution
 * policy. The setters reject unusable sizes, store the request and call updateDesignResolution,
 * which derives the design size and the two scales that the visible area, viewport and point
 * conversions read. The default frame size is shared state that a view copies when it is created.
 */
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
Size g_defaultFrameSize{GLView::DEFAULT_DESIGN_WIDTH, GLView::DEFAULT_DESIGN_HEIGHT};

// Zero and non-finite sizes must not get in, since updateDesignResolution divides by both the
// frame and the requested design size.
bool usableSize(float w, float h) { return std::isfinite(w) && std::isfinite(h) && w > 0.f && h > 0.f; }
}  // namespace

GLView* GLView::create(const std::string& viewName) {
    auto* view = new GLView();
    view->_viewName = viewName;
    view->_frameSize = g_defaultFrameSize;
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    GLView* view = create(viewName);
    if (std::isfinite(frameZoomFactor) && frameZoomFactor > 0.f) view->_frameZoomFactor = frameZoomFactor;
    // A rect with an unusable size is ignored here, so the view keeps the default frame size that
    // create gave it.
    view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

GLView* GLView::createWithFullScreen(const std::string& viewName) { return create(viewName); }

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

// Affects views created later; existing ones keep their own frame size.
void GLView::setDefaultFrameSize(const Size& size) {
    if (!usableSize(size.width, size.height)) {
        logOnce("GLView.defaultFrame.bad", "GLView: a default frame size that is not positive is ignored");
        return;
    }
    g_defaultFrameSize = size;
}

Size GLView::getDefaultFrameSize() { return g_defaultFrameSize; }

void GLView::setFrameSize(float width, float height) {
    if (!usableSize(width, height)) {
        logOnce("GLView.frame.bad", "GLView: a frame size that is not positive is ignored");
        return;
    }
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!usableSize(width, height)) {
        logOnce("GLView.design.bad", "GLView: a design resolution that is not positive is ignored");
        return;
    }
    if (policy == ResolutionPolicy::UNKNOWN) {
        logOnce("GLView.design.policy", "GLView: the UNKNOWN resolution policy is taken as FIXED_HEIGHT");
        policy = ResolutionPolicy::FIXED_HEIGHT;
    }
    _requestedDesign = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

// Works from the requested size, not the last derived one, so repeated frame changes do not pile
// up. For a 1920 x 1200 frame and a 1280 x 720 request the scales are 1.5 and 1.667: NO_BORDER
// takes 1.667, SHOW_ALL takes 1.5, FIXED_HEIGHT makes the design 1152 wide and FIXED_WIDTH makes
// it 800 high.
void GLView::updateDesignResolution() {
    const Size& req = _requestedDesign;
    float sx = _frameSize.width / req.width;
    float sy = _frameSize.height / req.height;
    _designSize = req;
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::SHOW_ALL:
            sx = sy = std::min(sx, sy);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            _designSize.width = _frameSize.width * req.height / _frameSize.height;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            _designSize.height = _frameSize.height * req.width / _frameSize.width;
            break;
        // The axes keep separate scales, so the picture is stretched when the aspects differ.
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
    _scaleX = sx;
    _scaleY = sy;
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER) return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

// Under NO_BORDER the overflow is cut evenly on both sides: in the example above 1152 of 1280
// units are visible, so the origin is x = 64.
Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return Vec2((_designSize.width - visible.width) / 2.f, (_designSize.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

// Centred in the frame. The origin is positive where SHOW_ALL leaves bars and negative where
// NO_BORDER runs past the frame.
Rect GLView::getViewportRect() const {
    const float w = _designSize.width * _scaleX;
    const float h = _designSize.height * _scaleY;
    return Rect((_frameSize.width - w) / 2.f, (_frameSize.height - h) / 2.f, w, h);
}

// Points in the bars map outside the design area: with SHOW_ALL in the same example the bars are
// 60 high, so frame point (0,0) becomes y = (1200 - 60) / 1.5 = 760, above 720.
Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    const Rect vp = getViewportRect();
    return Vec2((framePoint.x - vp.origin.x) / _scaleX,
                (_frameSize.height - framePoint.y - vp.origin.y) / _scaleY);
}

// Undoes frameToDesign: scale and offset first, then the y flip.
Vec2 GLView::designToFrame(const Vec2& designPoint) const {
    const Rect vp = getViewportRect();
    return Vec2(designPoint.x * _scaleX + vp.origin.x, _frameSize.height - (designPoint.y * _scaleY + vp.origin.y));
}

}  // namespace engine
