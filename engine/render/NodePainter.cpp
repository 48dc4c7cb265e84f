#include "engine/render/NodePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/WebView.h"

namespace engine {
namespace painter {

namespace {

constexpr double kPi = 3.14159265358979323846;

void setRgba(cairo_t* cr, const Color4B& c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * alpha);
}

void setColor4F(cairo_t* cr, const Color4F& c, double alpha, Mode mode) {
    if (mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        return;
    }
    auto clamp01 = [](float v) { return std::isfinite(v) ? std::max(0.f, std::min(1.f, v)) : 0.f; };
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
}

double opacityOf(const Node* node) { return node->getDisplayedOpacity() / 255.0; }

// Fills the current path with the current source at an alpha.
void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1.0) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Strokes in canvas pixels whatever the node's scale.
void strokeDevice(cairo_t* cr, double width) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// Matrix of a sprite's box with its flips applied (mirrors about the box).
cairo_matrix_t flipped(const cairo_matrix_t& m, const Sprite* sprite, const Size& box) {
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, sprite->isFlippedX() ? -1 : 1, 0, 0, sprite->isFlippedY() ? -1 : 1,
                      sprite->isFlippedX() ? box.width : 0, sprite->isFlippedY() ? box.height : 0);
    return concat(flip, m);
}

// y-down frame of a box of height h (origin at its top-left).
cairo_matrix_t topDown(const cairo_matrix_t& m, double x, double y, double h) {
    cairo_matrix_t local;
    cairo_matrix_init(&local, 1, 0, 0, -1, x, y + h);
    return concat(local, m);
}

void setPattern(cairo_t* cr, cairo_surface_t* surface, const cairo_matrix_t& patternMatrix, bool antiAlias) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &patternMatrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, antiAlias ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void paintScale9(cairo_t* cr, Scale9Sprite* sprite, const cairo_matrix_t& m, Mode mode) {
    const Size box = sprite->getContentSize();
    if (!(box.width > 0 && box.height > 0) || !std::isfinite(box.width) || !std::isfinite(box.height)) return;
    const double alpha = opacityOf(sprite);
    Texture2D* texture = sprite->getTexture();
    const Rect r = sprite->getTextureRect();
    const bool rotated = sprite->isTextureRectRotated();
    cairo_surface_t* surface = nullptr;
    if (texture && finiteRect(r) && r.size.width >= 1 && r.size.height >= 1) {
        const int rx = int(std::lround(r.origin.x)), ry = int(std::lround(r.origin.y));
        const int rw = int(std::lround(r.size.width)), rh = int(std::lround(r.size.height));
        const Color3B tint = mode == Mode::COVERAGE ? Color3B::WHITE : sprite->getDisplayedColor();
        surface = rotated ? nullptr : TextureSurfaces::getInstance().region(texture, rx, ry, rw, rh, tint);
    }
    if (!surface) {
        if (texture && rotated && paintSpritePicture(cr, sprite, m, sprite->getDisplayedColor(), alpha, mode)) return;
        std::string name = sprite->getResourceName();
        if (name.empty() && texture) name = texture->getPath();
        paintLabelledBox(cr, m, Rect(0, 0, box.width, box.height), baseName(name), alpha, mode);
        return;
    }
    const cairo_matrix_t frame = topDown(flipped(m, sprite, box), 0, 0, box.height);
    cairo_save(cr);
    cairo_set_matrix(cr, &frame);
    if (mode == Mode::COVERAGE) {
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    const double ow = cairo_image_surface_get_width(surface);
    const double oh = cairo_image_surface_get_height(surface);
    double left = ow / 3, right = ow / 3, top = oh / 3, bottom = oh / 3;
    if (!sprite->isScale9Enabled()) {
        left = right = top = bottom = 0;
    } else if (sprite->getCapInsets() != Rect::ZERO) {
        left = sprite->getInsetLeft();
        right = sprite->getInsetRight();
        top = sprite->getInsetTop();
        bottom = sprite->getInsetBottom();
    }
    auto clampPair = [](double& a, double& b, double total) {
        a = std::isfinite(a) ? std::max(0.0, std::min(a, total)) : 0.0;
        b = std::isfinite(b) ? std::max(0.0, std::min(b, total - a)) : 0.0;
    };
    clampPair(left, right, ow);
    clampPair(top, bottom, oh);
    // The caps keep their size unless the box is smaller than both together.
    auto destCaps = [](double a, double b, double total, double& da, double& db) {
        const double s = a + b > total && a + b > 0 ? total / (a + b) : 1.0;
        da = a * s;
        db = b * s;
    };
    double dl, dr, dt, db;
    destCaps(left, right, box.width, dl, dr);
    destCaps(top, bottom, box.height, dt, db);
    const double sx[4] = {0, left, ow - right, ow};
    const double sy[4] = {0, top, oh - bottom, oh};
    const double dx[4] = {0, dl, box.width - dr, box.width};
    const double dy[4] = {0, dt, box.height - db, box.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_matrix_t pm;
            cairo_matrix_init_translate(&pm, sx[i], sy[j]);
            cairo_matrix_scale(&pm, sw / dw, sh / dh);
            cairo_matrix_translate(&pm, -dx[i], -dy[j]);
            setPattern(cr, surface, pm, texture->isAntiAlias());
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            fillWithAlpha(cr, alpha);
        }
    }
    cairo_restore(cr);
}

void paintLayerColor(cairo_t* cr, LayerColor* layer, const cairo_matrix_t& m, Mode mode) {
    const Size box = layer->getContentSize();
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    if (mode == Mode::COVERAGE)
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
    else
        setRgba(cr, layer->getDisplayedColor4B(), 1.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Vec2>& points, bool closed) {
    bool first = true;
    for (const Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    if (closed && !first) cairo_close_path(cr);
}

void paintPrimitive(cairo_t* cr, const DrawPrimitive& p, double alpha, Mode mode, double deviceScale) {
    using Type = DrawPrimitive::Type;
    switch (p.type) {
        case Type::DOT:
            if (p.points.empty() || !(p.radius > 0)) return;
            cairo_arc(cr, p.points[0].x, p.points[0].y, p.radius, 0, 2 * kPi);
            setColor4F(cr, p.fillColor, alpha, mode);
            cairo_fill(cr);
            return;
        case Type::SEGMENT:
            if (p.points.size() < 2) return;
            cairo_move_to(cr, p.points[0].x, p.points[0].y);
            cairo_line_to(cr, p.points[1].x, p.points[1].y);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, std::max(0.f, p.radius) * 2);
            setColor4F(cr, p.lineColor.a > 0 ? p.lineColor : p.fillColor, alpha, mode);
            cairo_stroke(cr);
            return;
        case Type::LINE:
            if (p.points.size() < 2) return;
            cairo_move_to(cr, p.points[0].x, p.points[0].y);
            cairo_line_to(cr, p.points[1].x, p.points[1].y);
            setColor4F(cr, p.lineColor.a > 0 ? p.lineColor : p.fillColor, alpha, mode);
            strokeDevice(cr, std::max(1.0, p.lineWidth * deviceScale));
            return;
        case Type::POLYGON:
            if (p.points.size() < 2) return;
            if (p.filled) {
                polygonPath(cr, p.points, true);
                setColor4F(cr, p.fillColor, alpha, mode);
                cairo_fill(cr);
            }
            if (p.outlined) {
                polygonPath(cr, p.points, p.closed);
                setColor4F(cr, p.lineColor, alpha, mode);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
                cairo_set_line_width(cr, std::max(0.f, p.lineWidth));
                cairo_stroke(cr);
            }
            return;
        case Type::CIRCLE: {
            if (p.points.empty() || !(p.radius > 0)) return;
            const Vec2 c = p.points[0];
            const unsigned segments = p.segments >= 3 ? std::min(p.segments, 4096u) : 64u;
            std::vector<Vec2> ring;
            for (unsigned j = 0; j < segments; ++j) {
                const double t = p.angle + 2 * kPi * j / segments;
                ring.emplace_back(float(c.x + p.radius * std::cos(t) * p.scaleX),
                                  float(c.y + p.radius * std::sin(t) * p.scaleY));
            }
            if (p.filled) {
                polygonPath(cr, ring, true);
                setColor4F(cr, p.fillColor, alpha, mode);
                cairo_fill(cr);
            }
            if (p.outlined || !p.filled) {
                polygonPath(cr, ring, true);
                if (p.lineToCenter) cairo_line_to(cr, c.x, c.y);
                setColor4F(cr, p.outlined ? p.lineColor : p.fillColor, alpha, mode);
                strokeDevice(cr, std::max(1.0, p.lineWidth * deviceScale));
            }
            return;
        }
    }
}

void paintDrawNode(cairo_t* cr, DrawNode* node, const cairo_matrix_t& m, Mode mode) {
    const double alpha = opacityOf(node);
    const double deviceScale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    for (const DrawPrimitive& p : node->getPrimitives()) paintPrimitive(cr, p, alpha, mode, deviceScale);
    cairo_restore(cr);
}

// The part of the box a progress timer shows, as a path in node space.
void progressPath(cairo_t* cr, ProgressTimer* timer, const Size& box) {
    const double p = std::max(0.f, std::min(100.f, timer->getPercentage())) / 100.0;
    const Vec2 mid = timer->getMidpoint();
    if (timer->getType() == ProgressTimer::Type::BAR) {
        const Vec2 rate = timer->getBarChangeRate();
        const double ax = (1 - rate.x) + rate.x * p;
        const double ay = (1 - rate.y) + rate.y * p;
        const double minX = mid.x * (1 - ax), minY = mid.y * (1 - ay);
        cairo_rectangle(cr, minX * box.width, minY * box.height, ax * box.width, ay * box.height);
        return;
    }
    if (p <= 0) return;
    if (p >= 1) {
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        return;
    }
    // A pie from twelve o'clock, clockwise (y up) unless reversed, with a
    // radius well past the box's corners.
    const double cx = mid.x * box.width, cy = mid.y * box.height;
    const double radius = 2.0 * (box.width + box.height) + 1;
    const double sweep = 2 * kPi * p;
    const int steps = std::max(4, int(std::ceil(sweep / (kPi / 64))));
    const double side = timer->isReverseDirection() ? -1 : 1;
    cairo_move_to(cr, cx, cy);
    for (int k = 0; k <= steps; ++k) {
        const double t = sweep * k / steps;
        cairo_line_to(cr, cx + side * radius * std::sin(t), cy + radius * std::cos(t));
    }
    cairo_close_path(cr);
}

void paintProgressTimer(cairo_t* cr, ProgressTimer* timer, const cairo_matrix_t& m, Mode mode) {
    Sprite* sprite = timer->getSprite();
    const Size box = timer->getContentSize();
    if (!sprite || !sprite->getTexture() || !(box.width > 0 && box.height > 0)) return;
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    progressPath(cr, timer, box);
    cairo_clip(cr);
    paintSpritePicture(cr, sprite, m, sprite->getDisplayedColor(), opacityOf(timer), mode);
    cairo_restore(cr);
}

void paintSkeleton(cairo_t* cr, SkeletonAnimation* skeleton, const cairo_matrix_t& m, Mode mode) {
    const Rect box = skeleton->getSkeletonBounds();
    if (!finiteRect(box) || !(box.size.width > 0 && box.size.height > 0)) return;
    const double alpha = opacityOf(skeleton);
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, box.origin.x, box.origin.y, box.size.width, box.size.height);
    if (mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    setRgba(cr, SKELETON_FILL, alpha);
    cairo_fill_preserve(cr);
    setRgba(cr, SKELETON_BORDER, alpha);
    strokeDevice(cr, 2);
    cairo_restore(cr);
    std::string caption = skeleton->getCurrentAnimationName(0);
    if (caption.empty()) caption = baseName(skeleton->getJsonFile());
    paintCaption(cr, m, box, caption, Color4B(255, 255, 255, 255), alpha);
}

// The web view stand-in: a pale page with its address.
void paintWebView(cairo_t* cr, ui::WebView* view, const cairo_matrix_t& m, Mode mode) {
    const Size box = view->getContentSize();
    if (!(box.width > 0 && box.height > 0)) return;
    const double alpha = opacityOf(view);
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    if (mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    setRgba(cr, WEB_VIEW_FILL, alpha);
    cairo_fill_preserve(cr);
    setRgba(cr, Color4B(120, 120, 120, 255), alpha);
    strokeDevice(cr, 1);
    cairo_restore(cr);
    const std::string caption = view->getURL().empty() ? std::string("web view") : view->getURL();
    const float band = std::min(box.height, 40.f);
    paintCaption(cr, m, Rect(0, box.height - band, box.width, band), caption, Color4B(40, 40, 40, 255), alpha);
}

}  // namespace

cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

cairo_matrix_t concat(const cairo_matrix_t& local, const cairo_matrix_t& parent) {
    cairo_matrix_t out;
    cairo_matrix_multiply(&out, &local, &parent);
    return out;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool paintSpritePicture(cairo_t* cr, Sprite* sprite, const cairo_matrix_t& m, const Color3B& tint, double alpha,
                        Mode mode) {
    Texture2D* texture = sprite->getTexture();
    const Rect r = sprite->getTextureRect();
    if (!texture || !finiteRect(r) || r.size.width < 0.5f || r.size.height < 0.5f) return false;
    const bool rotated = sprite->isTextureRectRotated();
    const int rx = int(std::lround(r.origin.x)), ry = int(std::lround(r.origin.y));
    const int w = int(std::lround(r.size.width)), h = int(std::lround(r.size.height));
    // A rotated frame sits in the texture turned a quarter clockwise.
    cairo_surface_t* surface = TextureSurfaces::getInstance().region(
        texture, rx, ry, rotated ? h : w, rotated ? w : h, mode == Mode::COVERAGE ? Color3B::WHITE : tint);
    if (!surface) return false;
    const Vec2 offset = sprite->getOffsetPosition();
    const cairo_matrix_t frame =
        topDown(flipped(m, sprite, sprite->getContentSize()), offset.x, offset.y, r.size.height);
    cairo_save(cr);
    cairo_set_matrix(cr, &frame);
    cairo_rectangle(cr, 0, 0, r.size.width, r.size.height);
    if (mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else {
        cairo_matrix_t pm;
        if (rotated) {
            cairo_matrix_init(&pm, 0, 1, -1, 0, h, 0);
        } else {
            cairo_matrix_init_scale(&pm, w / double(r.size.width), h / double(r.size.height));
        }
        setPattern(cr, surface, pm, texture->isAntiAlias());
        fillWithAlpha(cr, alpha);
    }
    cairo_restore(cr);
    return true;
}

void paintLabelledBox(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& caption,
                      double alpha, Mode mode) {
    if (!finiteRect(box) || !(box.size.width > 0 && box.size.height > 0)) return;
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    cairo_rectangle(cr, box.origin.x, box.origin.y, box.size.width, box.size.height);
    if (mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    setRgba(cr, MISSING_FILL, alpha);
    cairo_fill_preserve(cr);
    setRgba(cr, MISSING_BORDER, alpha);
    strokeDevice(cr, 2);
    cairo_move_to(cr, box.getMinX(), box.getMinY());
    cairo_line_to(cr, box.getMaxX(), box.getMaxY());
    cairo_move_to(cr, box.getMinX(), box.getMaxY());
    cairo_line_to(cr, box.getMaxX(), box.getMinY());
    setRgba(cr, Color4B(MISSING_BORDER.r, MISSING_BORDER.g, MISSING_BORDER.b, 90), alpha);
    strokeDevice(cr, 1);
    cairo_restore(cr);
    paintCaption(cr, m, box, caption.empty() ? std::string("missing image") : caption, Color4B::WHITE, alpha);
}

void paintNode(cairo_t* cr, Node* node, const cairo_matrix_t& m, Mode mode) {
    if (auto* scale9 = dynamic_cast<Scale9Sprite*>(node)) {
        paintScale9(cr, scale9, m, mode);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Texture2D* texture = sprite->getTexture();
        if (!texture) return;  // a plain container
        const double alpha = opacityOf(sprite);
        if (!paintSpritePicture(cr, sprite, m, sprite->getDisplayedColor(), alpha, mode)) {
            const Size box = sprite->getContentSize();
            paintLabelledBox(cr, m, Rect(0, 0, box.width, box.height), baseName(texture->getPath()), alpha, mode);
        }
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        paintLabel(cr, label, m, mode);
    } else if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        paintLayerColor(cr, layer, m, mode);
    } else if (auto* draw = dynamic_cast<DrawNode*>(node)) {
        paintDrawNode(cr, draw, m, mode);
    } else if (auto* timer = dynamic_cast<ProgressTimer*>(node)) {
        paintProgressTimer(cr, timer, m, mode);
    } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(node)) {
        paintSkeleton(cr, skeleton, m, mode);
    } else if (auto* web = dynamic_cast<ui::WebView*>(node)) {
        paintWebView(cr, web, m, mode);
    }
}

}  // namespace painter
}  // namespace engine
