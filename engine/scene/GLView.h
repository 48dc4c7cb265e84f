#pragma once
// The window stand-in: a frame size in pixels and a design resolution in
// points. The resolution policy maps the design onto the frame:
// - FIXED_HEIGHT: the height is always the design height; the width follows
//   the frame's aspect (win width = frame width x design height / frame
//   height). The whole frame is visible: visible size = win size, origin 0.
// - FIXED_WIDTH: the same with the axes swapped.
// - SHOW_ALL: the whole design fits (letterboxed); visible = design.
// - NO_BORDER: the design fills the frame and is cropped; the visible part
//   is centred (origin = half the cropped amount).
// - EXACT_FIT: each axis stretched on its own; visible = design.
// A new view has a 1280 x 720 design with FIXED_HEIGHT, and the default frame
// size (1280 x 720 unless setDefaultFrameSize changed it).
// Frame points count from the top-left corner, y down; design points from the
// bottom-left, y up.

#include <string>

#include "engine/base/GLContextAttrs.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView : public Ref {
public:
    static constexpr float DEFAULT_DESIGN_WIDTH = 1280.f;
    static constexpr float DEFAULT_DESIGN_HEIGHT = 720.f;

    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.f);
    static GLView* createWithFullScreen(const std::string& viewName);

    // Attributes chosen before the view is created (the application's hook).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Frame size of views made by create(); the Director's sizes without a view.
    static void setDefaultFrameSize(const Size& size);
    static Size getDefaultFrameSize();

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& name) { _viewName = name; }

    // Sizes that are not positive and finite are logged once and ignored.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    float getFrameZoomFactor() const { return _frameZoomFactor; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (the Director's win size).
    const Size& getDesignResolutionSize() const { return _designSize; }
    // The size asked for, before the policy.
    const Size& getRequestedDesignSize() const { return _requestedDesign; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    // Pixels per design point on each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area sits in the frame, in frame pixels (bottom-left origin).
    Rect getViewportRect() const;

    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    bool isOpenGLReady() const { return true; }
    // Asks the host to close the window.
    void end() { _closeRequested = true; }
    bool windowShouldClose() const { return _closeRequested; }

private:
    GLView() = default;
    void updateDesignResolution();

    std::string _viewName;
    Size _frameSize;
    float _frameZoomFactor = 1.f;
    Size _requestedDesign{DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT};
    Size _designSize{DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT};
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_HEIGHT;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    bool _closeRequested = false;
};

}  // namespace engine
