/*
 * Paints single scene nodes onto a cairo context, choosing a painter by the node's dynamic type.
 * Each painter gets a matrix from node space to device pixels and a mode; in COVERAGE mode the
 * painters here fill the node's shape with opaque white and ignore its colours and opacity.
 * Pictures are fetched as tinted regions from TextureSurfaces and then blitted, drawn through a
 * cached transformed copy, or drawn directly when no copy is made. coverageRectangle() follows the
 * same geometry to report shapes that are plain rectangles. Node space has y up and picture pixels
 * have y down, so picture code passes through topDown().
 */
#include "engine/render/NodePainter.h"
#include "engine/render/StandInCaption.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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
    // Non-finite channels become 0 and the others are limited to 0..1, so a value of 1.7 draws as
    // 1.
    auto clamp01 = [](float v) { return std::isfinite(v) ? std::max(0.f, std::min(1.f, v)) : 0.f; };
    cairo_set_source_rgba(cr, clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a) * alpha);
}

double opacityOf(const Node* node) { return node->getDisplayedOpacity() / 255.0; }

// Fills the current path with the current source at an alpha.
void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1.0) {
        // cairo_fill() takes no alpha, so the translucent case below clips to the path and paints
        // the source through the clip. Both branches use up the path, and the save and restore
        // keep the clip from leaking out.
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
    // Cairo stores path points already transformed, so resetting the matrix here leaves the shape
    // in place and affects just the line width.
    cairo_identity_matrix(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Guards the rounding to int further down, which has no defined result for NaN or infinity.
bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// Matrix of a sprite's box with its flips applied (mirrors about the box).
cairo_matrix_t flipped(const cairo_matrix_t& m, const Sprite* sprite, const Size& box) {
    // A flipped axis becomes size - value: in a box 100 wide, x = 10 moves to 90. The mirrored
    // picture therefore stays inside the same box.
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, sprite->isFlippedX() ? -1 : 1, 0, 0, sprite->isFlippedY() ? -1 : 1,
                      sprite->isFlippedX() ? box.width : 0, sprite->isFlippedY() ? box.height : 0);
    return concat(flip, m);
}

// y-down frame of a box of height h (origin at its top-left).
cairo_matrix_t topDown(const cairo_matrix_t& m, double x, double y, double h) {
    cairo_matrix_t local;
    // Maps v to y + h - v. With y = 0 and h = 50, the top row v = 0 lands at node y 50 and v = 50
    // lands at 0.
    cairo_matrix_init(&local, 1, 0, 0, -1, x, y + h);
    return concat(local, m);
}

// Smooth pictures are filtered with cairo's GOOD filter: bilinear down to
// three quarters of the size, a box filter below (no aliasing when shrunk).
cairo_filter_t filterFor(bool antiAlias) { return antiAlias ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST; }

void setPattern(cairo_t* cr, cairo_surface_t* surface, const cairo_matrix_t& patternMatrix, bool antiAlias) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_pattern_set_matrix(pattern, &patternMatrix);
    // PAD repeats the edge pixels outside the surface. Without it, filtering at the border would
    // mix in transparent pixels and leave faint edges.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, filterFor(antiAlias));
    cairo_set_source(cr, pattern);
    // The context holds its own reference after cairo_set_source(), so this gives up just the
    // local one.
    cairo_pattern_destroy(pattern);
}

// Copies larger than this share of the budget are not made.
constexpr size_t kCopyShareOfBudget = 8;
// Upper limit in pixels for either side of a copy made by paintThroughCopy().
constexpr int kMaxCopySide = 4096;

// Rounds halves upwards for both signs: 2.5 gives 3 and -1.5 gives -1. Steps between neighbouring
// positions thus stay even across zero, where std::round would go away from zero.
double snap(double v) { return std::floor(v + 0.5); }

// True when the matrix does nothing but move, within a tolerance that absorbs rounding from
// multiplied transforms. The offsets are not looked at.
bool linearIsIdentity(const cairo_matrix_t& m) {
    constexpr double e = 1e-9;
    return std::fabs(m.xx - 1) < e && std::fabs(m.yy - 1) < e && std::fabs(m.xy) < e && std::fabs(m.yx) < e;
}

// Paints a cached surface with its own pattern, its pixel (originX, originY)
// on the whole device pixel nearest (tx, ty); no path, only the surface's
// extent is touched.
void blit(cairo_t* cr, const CachedSurface& copy, int originX, int originY, double tx, double ty, double alpha) {
    cairo_matrix_t pm;
    // A pattern matrix goes from device to pattern pixels, so the offset is reversed. With originX
    // 4 and tx 10 the shift is -6: device column 10 reads pixel 4, and the surface's first column
    // lands on device column 6.
    cairo_matrix_init_translate(&pm, originX - snap(tx), originY - snap(ty));
    cairo_pattern_set_matrix(copy.pattern(), &pm);
    cairo_save(cr);
    // Cairo ties a source to the matrix in force when it is set, so the identity has to come
    // before cairo_set_source().
    cairo_identity_matrix(cr);
    cairo_set_source(cr, copy.pattern());
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Draws a surface through a matrix (surface pixels to device), edges
// antialiased by the rectangle's path: the general way.
void drawSurfaceThrough(cairo_t* cr, cairo_surface_t* surface, const cairo_matrix_t& m, bool antiAlias,
                        double alpha) {
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    // The path is the surface's own outline in surface pixels, so a turned or scaled picture gets
    // smooth edges from the path and not from the filter.
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    setPattern(cr, surface, identity, antiAlias);
    fillWithAlpha(cr, alpha);
    cairo_restore(cr);
}

// A picture region drawn through `m` (region pixels to device): blitted when
// `m` only moves it, else through a cached turned and scaled copy, else
// directly.
void paintRegion(cairo_t* cr, const CachedSurface& region, uint64_t owner, const Color3B& tint,
                 const cairo_matrix_t& m, bool antiAlias, double alpha) {
    if (linearIsIdentity(m)) {
        blit(cr, region, 0, 0, m.x0, m.y0, alpha);
        return;
    }
    // The key names what the copy shows: texture generation, region, tint and filter. Alpha is
    // left out because it is applied when the copy is blitted, so a fading picture keeps using one
    // copy. paintThroughCopy() adds the transform and the bounds.
    std::string key = "picture";
    appendKey(key, owner);
    appendKey(key, region.originX());
    appendKey(key, region.originY());
    appendKey(key, region.width());
    appendKey(key, region.height());
    appendKey(key, tint);
    appendKey(key, antiAlias);
    cairo_surface_t* surface = region.surface();
    const bool copied = paintThroughCopy(cr, std::move(key), owner, m, 0, 0, region.width(), region.height(), alpha,
                                         [&](cairo_t* copy, const cairo_matrix_t& local) {
                                             // Drawn at full alpha into the copy; passing the
                                             // node's alpha here would apply it twice.
                                             drawSurfaceThrough(copy, surface, local, antiAlias, 1.0);
                                         });
    if (!copied) drawSurfaceThrough(cr, surface, m, antiAlias, alpha);
}

// The nine slices of a region in a box (y down from its top-left corner),
// drawn through `frame`.
void drawNineSlices(cairo_t* cr, Scale9Sprite* sprite, cairo_surface_t* surface, const Size& box,
                    const cairo_matrix_t& frame, bool antiAlias, double alpha) {
    const double ow = cairo_image_surface_get_width(surface);
    const double oh = cairo_image_surface_get_height(surface);
    // Without cap insets each cap takes a third of the region, so a region 30 wide is cut at 10
    // and 20.
    double left = ow / 3, right = ow / 3, top = oh / 3, bottom = oh / 3;
    if (!sprite->isScale9Enabled()) {
        // With no caps the two outer columns and rows are empty, and the centre slice stretches
        // the whole region over the box.
        left = right = top = bottom = 0;
    } else if (sprite->getCapInsets() != Rect::ZERO) {
        left = sprite->getInsetLeft();
        right = sprite->getInsetRight();
        top = sprite->getInsetTop();
        bottom = sprite->getInsetBottom();
    }
    auto clampPair = [](double& a, double& b, double total) {
        // The first cap has priority and the second gets what is left. For a region 30 wide, caps
        // of 20 and 15 become 20 and 10, so the cuts never cross.
        a = std::isfinite(a) ? std::max(0.0, std::min(a, total)) : 0.0;
        b = std::isfinite(b) ? std::max(0.0, std::min(b, total - a)) : 0.0;
    };
    clampPair(left, right, ow);
    clampPair(top, bottom, oh);
    // The caps keep their size unless the box is smaller than both together.
    auto destCaps = [](double a, double b, double total, double& da, double& db) {
        // Both caps shrink by the same factor when they do not fit. Caps of 20 and 20 in a box 30
        // wide give 30 / 40 = 0.75, so each is drawn 15 wide and the middle vanishes.
        const double s = a + b > total && a + b > 0 ? total / (a + b) : 1.0;
        da = a * s;
        db = b * s;
    };
    double dl, dr, dt, db;
    destCaps(left, right, box.width, dl, dr);
    destCaps(top, bottom, box.height, dt, db);
    // Cut positions along each axis, in region pixels for sx and sy and in box units for dx and
    // dy. Slice i spans entries i to i + 1 in both, which pairs each source piece with its place
    // in the box.
    const double sx[4] = {0, left, ow - right, ow};
    const double sy[4] = {0, top, oh - bottom, oh};
    const double dx[4] = {0, dl, box.width - dr, box.width};
    const double dy[4] = {0, dt, box.height - db, box.height};
    cairo_save(cr);
    cairo_set_matrix(cr, &frame);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            const double dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
            // Skips empty slices, which also keeps the divisions by dw and dh below away from
            // zero.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            cairo_matrix_t pm;
            // Box position to region pixel. Cairo applies the call added last first: subtract the
            // slice's start in the box, scale, then add its start in the region. For a 20 pixel
            // slice drawn 60 wide, 30 units into it reads pixel 10 of the slice.
            cairo_matrix_init_translate(&pm, sx[i], sy[j]);
            cairo_matrix_scale(&pm, sw / dw, sh / dh);
            cairo_matrix_translate(&pm, -dx[i], -dy[j]);
            setPattern(cr, surface, pm, antiAlias);
            cairo_rectangle(cr, dx[i], dy[j], dw, dh);
            fillWithAlpha(cr, alpha);
        }
    }
    cairo_restore(cr);
}

void paintScale9(cairo_t* cr, Scale9Sprite* sprite, const cairo_matrix_t& m, Mode mode) {
    const Size box = sprite->getContentSize();
    // Written as a negated test so that a NaN side is turned away as well.
    if (!(box.width > 0 && box.height > 0) || !std::isfinite(box.width) || !std::isfinite(box.height)) return;
    const double alpha = opacityOf(sprite);
    Texture2D* texture = sprite->getTexture();
    const Rect r = sprite->getTextureRect();
    const bool rotated = sprite->isTextureRectRotated();
    const Color3B tint = mode == Mode::COVERAGE ? Color3B::WHITE : sprite->getDisplayedColor();
    CachedSurface region;
    // A rotated frame is not fetched here because the slices are cut along upright axes; it takes
    // the route through paintSpritePicture() below.
    if (texture && finiteRect(r) && r.size.width >= 1 && r.size.height >= 1 && !rotated) {
        const int rx = int(std::lround(r.origin.x)), ry = int(std::lround(r.origin.y));
        const int rw = int(std::lround(r.size.width)), rh = int(std::lround(r.size.height));
        region = TextureSurfaces::getInstance().region(texture, rx, ry, rw, rh, tint);
    }
    if (!region) {
        // Draws the rotated frame as an ordinary sprite, without slicing. If that fails too, the
        // labelled box takes its place, named after the sprite's resource or, failing that, the
        // texture's path.
        if (texture && rotated && paintSpritePicture(cr, sprite, m, sprite->getDisplayedColor(), alpha, mode)) return;
        std::string name = sprite->getResourceName();
        if (name.empty() && texture) name = texture->getPath();
        paintLabelledBox(cr, m, Rect(0, 0, box.width, box.height), baseName(name), alpha, mode);
        return;
    }
    // The box with y down from its top-left corner, flips included, so the slices can be laid out
    // in picture order.
    const cairo_matrix_t frame = topDown(flipped(m, sprite, box), 0, 0, box.height);
    if (mode == Mode::COVERAGE) {
        cairo_save(cr);
        cairo_set_matrix(cr, &frame);
        cairo_rectangle(cr, 0, 0, box.width, box.height);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    const bool antiAlias = texture->isAntiAlias();
    const uint64_t owner = TextureSurfaces::getInstance().generationOf(texture);
    std::string key = "nine";
    appendKey(key, owner);
    appendKey(key, region.originX());
    appendKey(key, region.originY());
    appendKey(key, region.width());
    appendKey(key, region.height());
    appendKey(key, tint);
    appendKey(key, antiAlias);
    appendKey(key, sprite->isScale9Enabled());
    const Rect insets = sprite->getCapInsets();
    const float sides[6] = {sprite->getInsetLeft(), sprite->getInsetRight(), sprite->getInsetTop(),
                            sprite->getInsetBottom(), box.width, box.height};
    // The insets and the box size decide where the cuts fall, so a resized or re-cut sprite must
    // not match an older copy.
    appendKey(key, insets);
    appendKey(key, sides);
    cairo_surface_t* surface = region.surface();
    const bool copied = paintThroughCopy(cr, std::move(key), owner, frame, 0, 0, box.width, box.height, alpha,
                                         [&](cairo_t* copy, const cairo_matrix_t& local) {
                                             drawNineSlices(copy, sprite, surface, box, local, antiAlias, 1.0);
                                         });
    if (!copied) drawNineSlices(cr, sprite, surface, box, frame, antiAlias, alpha);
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
        // A point that is not finite is dropped and its neighbours are joined directly, because
        // cairo would otherwise put the whole context into an error state or draw nonsense.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    if (closed && !first) cairo_close_path(cr);
}

// Adds the primitive's path, sets its colour and uses up the path before returning, so the next
// shape starts clean. Widths come in two kinds: SEGMENT and POLYGON strokes scale with the node,
// while LINE and CIRCLE strokes are set in device pixels through strokeDevice() and are at least
// one pixel wide.
void paintPrimitive(cairo_t* cr, const DrawPrimitive& p, double alpha, Mode mode, double deviceScale) {
    using Type = DrawPrimitive::Type;
    switch (p.type) {
        case Type::DOT:
            // The negated comparison also rejects a NaN radius.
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
            // The radius is half the thickness, and the round caps extend the line by that radius
            // at both ends.
            cairo_set_line_width(cr, std::max(0.f, p.radius) * 2);
            // A line colour with zero alpha counts as unset, and the fill colour is used instead.
            setColor4F(cr, p.lineColor.a > 0 ? p.lineColor : p.fillColor, alpha, mode);
            cairo_stroke(cr);
            return;
        case Type::LINE:
            if (p.points.size() < 2) return;
            cairo_move_to(cr, p.points[0].x, p.points[0].y);
            cairo_line_to(cr, p.points[1].x, p.points[1].y);
            setColor4F(cr, p.lineColor.a > 0 ? p.lineColor : p.fillColor, alpha, mode);
            // A line width of 2 at a scale of 0.25 would be 0.5 pixels; it is raised to 1 so that
            // thin lines stay visible when the scene is shrunk.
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
                // The fill used up the first path, so it is built again, this time closed only if
                // the primitive asks for it.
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
            // Fewer than 3 segments cannot enclose an area, so 64 are used; the upper bound of
            // 4096 limits the work for a huge count.
            const unsigned segments = p.segments >= 3 ? std::min(p.segments, 4096u) : 64u;
            std::vector<Vec2> ring;
            for (unsigned j = 0; j < segments; ++j) {
                // The first ring point lies at p.angle. With 4 segments and an angle of 0 the
                // points sit at 0, 90, 180 and 270 degrees.
                const double t = p.angle + 2 * kPi * j / segments;
                ring.emplace_back(float(c.x + p.radius * std::cos(t) * p.scaleX),
                                  float(c.y + p.radius * std::sin(t) * p.scaleY));
            }
            if (p.filled) {
                polygonPath(cr, ring, true);
                setColor4F(cr, p.fillColor, alpha, mode);
                cairo_fill(cr);
            }
            // A circle that is neither filled nor outlined still gets a stroke, in the fill
            // colour.
            if (p.outlined || !p.filled) {
                polygonPath(cr, ring, true);
                // Closing the ring puts the current point back on its first point, so this line is
                // the radius at p.angle.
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
    // The square root of the determinant is the mean scale of the two axes: 2 by 8 gives 4, and a
    // pure rotation gives 1. It converts line widths to device pixels.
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
        // The change rate blends between a fixed full size (0) and a size that follows the
        // percentage (1). At 25 percent with rate.x 1 the bar is a quarter of the box wide; with
        // rate.y 0 it keeps its full height.
        const double ax = (1 - rate.x) + rate.x * p;
        const double ay = (1 - rate.y) + rate.y * p;
        // The midpoint decides which part stays visible. At a quarter width, mid.x 0 starts the
        // bar at 0, while 0.5 starts it at 0.5 * 0.75 = 0.375 and centres it.
        const double minX = mid.x * (1 - ax), minY = mid.y * (1 - ay);
        cairo_rectangle(cr, minX * box.width, minY * box.height, ax * box.width, ay * box.height);
        return;
    }
    // Leaves the path empty, and clipping to an empty path hides everything, so an empty timer
    // draws nothing.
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
    // One step for each 1/128 of a turn, at least 4: 25 percent is a sweep of pi/2 and takes 32
    // steps. The large radius keeps the straight pieces between the points outside the box.
    const int steps = std::max(4, int(std::ceil(sweep / (kPi / 64))));
    const double side = timer->isReverseDirection() ? -1 : 1;
    cairo_move_to(cr, cx, cy);
    for (int k = 0; k <= steps; ++k) {
        const double t = sweep * k / steps;
        // Sine for x and cosine for y start the sweep straight up and turn it to the right; `side`
        // mirrors x for the reverse direction.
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
    // Uses the timer's matrix and opacity with the sprite's picture and colour, so the sprite's
    // own node transform plays no part. The clip set above survives because the picture code saves
    // and restores around its own state.
    paintSpritePicture(cr, sprite, m, sprite->getDisplayedColor(), opacityOf(timer), mode);
    cairo_restore(cr);
}

void paintSkeleton(cairo_t* cr, SkeletonAnimation* skeleton, const cairo_matrix_t& m, Mode mode) {
    const Rect box = skeleton->getSkeletonBounds();
    if (!finiteRect(box) || !(box.size.width > 0 && box.size.height > 0)) return;
    const double alpha = opacityOf(skeleton);
    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    if (mode == Mode::COVERAGE) {
        cairo_rectangle(cr, box.origin.x, box.origin.y, box.size.width, box.size.height);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    const double w = box.size.width, h = box.size.height;
    // Corner radius, limited to a sixth of the shorter side: a 30 x 60 box gets 5 and larger boxes
    // stop at 8.
    const double r = std::min(8.0, std::min(w, h) / 6);
    const double x0 = box.origin.x, y0 = box.origin.y, x1 = x0 + w, y1 = y0 + h;
    // Starts a fresh subpath so that no line is drawn to the first arc from an earlier point. The
    // four arcs then run from the top-right corner round the box, and cairo joins them with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, x1 - r, y0 + r, r, 3 * M_PI / 2, 2 * M_PI);
    cairo_close_path(cr);
    setRgba(cr, SKELETON_FILL, alpha);
    // Keeps the path, which the border stroke below uses again.
    cairo_fill_preserve(cr);
    setRgba(cr, SKELETON_BORDER, alpha);
    strokeDevice(cr, 1);
    cairo_restore(cr);
    const std::string caption = skeletonCaption(skeleton->getCurrentAnimationName(0), skeleton->getJsonFile());
    paintCornerCaption(cr, m, box, caption, SKELETON_CAPTION, alpha);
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
    // The caption gets a strip at the top, and y points up, so the strip starts at height - band.
    // A view 200 high uses 160..200; one 25 high uses its whole box.
    const float band = std::min(box.height, 40.f);
    paintCaption(cr, m, Rect(0, box.height - band, box.width, band), caption, Color4B(40, 40, 40, 255), alpha);
}

}  // namespace

// Both types store the columns in the same order, so the mapping is x' = a * x + c * y + tx and y'
// = b * x + d * y + ty.
cairo_matrix_t toCairo(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

cairo_matrix_t concat(const cairo_matrix_t& local, const cairo_matrix_t& parent) {
    cairo_matrix_t out;
    // Cairo applies the first operand first: a point goes through `local` and then through
    // `parent`. Swapping them would move flips and offsets into the wrong space.
    cairo_matrix_multiply(&out, &local, &parent);
    return out;
}

// Prefers the animation's name, unless it is empty or the generic "animation"; then the file name
// without its extension is used. A file called "skeleton" says nothing either, so its folder is
// taken: "spine/hero/skeleton.json" gives "hero".
std::string skeletonCaption(const std::string& animation, const std::string& jsonFile) {
    if (!animation.empty() && animation != "animation") return animation;
    std::string name = baseName(jsonFile);
    const size_t dot = name.find_last_of('.');
    // The dot must not be the first character, so a name such as ".json" is kept whole and does
    // not become empty.
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    if (name == "skeleton") {
        const size_t slash = jsonFile.find_last_of('/');
        if (slash != std::string::npos && slash > 0) name = baseName(jsonFile.substr(0, slash));
    }
    return name.empty() ? animation : name;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// A sprite's picture region (clamped to the picture) and the matrix from the
// region surface's pixels to the device.
bool spriteGeometry(Sprite* sprite, const cairo_matrix_t& m, const Color3B& look, CachedSurface& region,
                    cairo_matrix_t& device) {
    Texture2D* texture = sprite->getTexture();
    const Rect r = sprite->getTextureRect();
    // Half a pixel is the smallest size that rounds to 1, so the whole-pixel sides below are at
    // least 1.
    if (!texture || !finiteRect(r) || r.size.width < 0.5f || r.size.height < 0.5f) return false;
    const bool rotated = sprite->isTextureRectRotated();
    const int rx = int(std::lround(r.origin.x)), ry = int(std::lround(r.origin.y));
    const int w = int(std::lround(r.size.width)), h = int(std::lround(r.size.height));
    // A rotated frame sits in the texture turned a quarter clockwise. A region
    // past the picture's edge is clamped: what exists is drawn in its place at
    // its own size, the rest of the frame stays empty.
    region = TextureSurfaces::getInstance().region(texture, rx, ry, rotated ? h : w, rotated ? w : h, look);
    if (!region) return false;
    const Vec2 offset = sprite->getOffsetPosition();
    const cairo_matrix_t frame =
        topDown(flipped(m, sprite, sprite->getContentSize()), offset.x, offset.y, r.size.height);
    // Frame (y down, frame pixels) to region pixels, then to the clamped
    // surface's pixels; inverted and followed by the frame: surface to device.
    cairo_matrix_t toRegion;
    if (rotated) {
        // Maps frame (x, y) to region (h - y, x), the quarter turn clockwise. For a 40 x 20 frame
        // the region is 20 x 40, and frame point (10, 5) lies at region pixel (15, 10).
        cairo_matrix_init(&toRegion, 0, 1, -1, 0, h, 0);
    } else {
        // Stretches a fractional frame onto its rounded pixels: a width of 40.4 maps to 40, so the
        // picture still fills the frame exactly.
        cairo_matrix_init_scale(&toRegion, w / double(r.size.width), h / double(r.size.height));
    }
    cairo_matrix_t shift;
    // Accounts for clamping. If the frame starts at -5 and the region begins at 0, the shift is
    // -5, and frame pixel 5 is the first one that exists on the surface.
    cairo_matrix_init_translate(&shift, rx - region.originX(), ry - region.originY());
    cairo_matrix_t toSurface;
    cairo_matrix_multiply(&toSurface, &toRegion, &shift);
    if (cairo_matrix_invert(&toSurface) != CAIRO_STATUS_SUCCESS) return false;
    device = concat(toSurface, frame);
    return true;
}

}  // namespace

// Returns false when there is no usable picture, having drawn nothing, so the caller can paint a
// labelled box instead. In COVERAGE mode the region's outline is filled without regard to
// transparent pixels in the picture.
bool paintSpritePicture(cairo_t* cr, Sprite* sprite, const cairo_matrix_t& m, const Color3B& tint, double alpha,
                        Mode mode) {
    const Color3B look = mode == Mode::COVERAGE ? Color3B::WHITE : tint;
    CachedSurface region;
    cairo_matrix_t device;
    if (!spriteGeometry(sprite, m, look, region, device)) return false;
    if (mode == Mode::COVERAGE) {
        cairo_save(cr);
        cairo_set_matrix(cr, &device);
        cairo_rectangle(cr, 0, 0, region.width(), region.height());
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        return true;
    }
    Texture2D* texture = sprite->getTexture();
    paintRegion(cr, region, TextureSurfaces::getInstance().generationOf(texture), look, device,
                texture->isAntiAlias(), alpha);
    return true;
}

// On success `out` maps the rectangle from (0, 0) to (w, h) onto the device. A false result means
// the node's shape is not reported as a rectangle, and then `out`, `w` and `h` must not be used.
// The cases mirror paintNode(), so a change to what a painter covers has to be made here as well.
bool coverageRectangle(Node* node, const cairo_matrix_t& m, cairo_matrix_t& out, double& w, double& h) {
    out = m;
    if (auto* scale9 = dynamic_cast<Scale9Sprite*>(node)) {
        // Its picture, or the box of a missing one, fills its box either way.
        const Size box = scale9->getContentSize();
        // A rotated frame is painted as a plain sprite, which need not fill the box.
        if (!scale9->getTexture() || scale9->isTextureRectRotated()) return false;
        w = box.width;
        h = box.height;
        return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
    }
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Texture2D* texture = sprite->getTexture();
        if (!texture) return false;
        CachedSurface region;
        // The surface size is used, not the frame size, so a clamped picture reports just the part
        // that is drawn.
        if (spriteGeometry(sprite, m, Color3B::WHITE, region, out)) {
            w = region.width();
            h = region.height();
            return true;
        }
        // The picture could be drawn but the geometry failed, for example because of a degenerate
        // frame, so no rectangle is claimed.
        if (TextureSurfaces::getInstance().isDrawable(texture)) return false;
        // The labelled box of a missing picture.
        out = m;
        w = sprite->getContentSize().width;
        h = sprite->getContentSize().height;
        return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
    }
    if (dynamic_cast<Label*>(node)) return false;
    if (auto* layer = dynamic_cast<LayerColor*>(node)) {
        w = layer->getContentSize().width;
        h = layer->getContentSize().height;
        return w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
    }
    if (auto* draw = dynamic_cast<DrawNode*>(node)) {
        const std::vector<DrawPrimitive>& shapes = draw->getPrimitives();
        if (shapes.size() != 1) return false;
        const DrawPrimitive& p = shapes[0];
        if (p.type != DrawPrimitive::Type::POLYGON || !p.filled || p.outlined || p.points.size() != 4) return false;
        float x0 = p.points[0].x, x1 = x0, y0 = p.points[0].y, y1 = y0;
        for (const Vec2& q : p.points) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        // Every corner on the bounding box's corners, two on each side.
        int onX0 = 0, onY0 = 0;
        for (const Vec2& q : p.points) {
            if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
            onX0 += q.x == x0;
            onY0 += q.y == y0;
        }
        if (onX0 != 2 || onY0 != 2) return false;
        cairo_matrix_t at;
        // Moves the origin to the polygon's lower corner. Corners at x 5 and 25 give a width of 20
        // and an offset of 5.
        cairo_matrix_init_translate(&at, x0, y0);
        out = concat(at, m);
        w = x1 - x0;
        h = y1 - y0;
        return w > 0 && h > 0;
    }
    return false;
}

void appendKey(std::string& key, const std::string& text) {
    // The length goes in front of the text so that neighbouring fields cannot run together: "ab"
    // then "c" differs from "a" then "bc".
    appendKey(key, text.size());
    key += text;
}

// Draws through a cached, already transformed picture of the local box (x0, y0) to (x1, y1). It
// returns false without drawing when no copy can or should be made, and the caller then draws
// directly. `draw` must paint at full opacity, and `keyBase` must name everything that changes its
// result apart from the matrix and the bounds, which are added here.
bool paintThroughCopy(cairo_t* cr, std::string keyBase, uint64_t owner, const cairo_matrix_t& m, double x0,
                      double y0, double x1, double y1, double alpha,
                      const std::function<void(cairo_t*, const cairo_matrix_t&)>& draw, int phases) {
    if (!std::isfinite(m.x0) || !std::isfinite(m.y0)) return false;
    cairo_matrix_t linear = m;
    // The position is taken out so that a node that merely moves finds the same copy again.
    linear.x0 = linear.y0 = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        double x = corners[i][0], y = corners[i][1];
        cairo_matrix_transform_point(&linear, &x, &y);
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        // The first corner starts the bounds, so they do not wrongly include the point (0, 0).
        minX = i ? std::min(minX, x) : x;
        maxX = i ? std::max(maxX, x) : x;
        minY = i ? std::min(minY, y) : y;
        maxY = i ? std::max(maxY, y) : y;
    }
    // Where the local origin goes: a whole pixel, or a whole pixel and a
    // phase in steps of 1/phases.
    double tx = snap(m.x0), ty = snap(m.y0), phaseX = 0, phaseY = 0;
    if (phases > 0) {
        // With 4 phases, 10.3 becomes 41 / 4 = 10.25: whole pixel 10 and phase 0.25, stored in the
        // key as 1. More phases give smoother slow movement at the price of more copies.
        const double qx = snap(m.x0 * phases) / phases, qy = snap(m.y0 * phases) / phases;
        tx = std::floor(qx);
        ty = std::floor(qy);
        phaseX = qx - tx;
        phaseY = qy - ty;
        appendKey(keyBase, int(snap(phaseX * phases)));
        appendKey(keyBase, int(snap(phaseY * phases)));
    }
    // Rounded outwards to whole pixels. Bounds of -3.2 to 10.1 with no phase give left = -4 and a
    // width of 11 + 4 = 15.
    const double left = std::floor(minX), top = std::floor(minY);
    const double wide = std::ceil(maxX + phaseX) - left, high = std::ceil(maxY + phaseY) - top;
    // Written so that a NaN size fails too. The limits are checked before the conversion to size_t
    // and int below.
    if (!(wide >= 1 && high >= 1) || wide > kMaxCopySide || high > kMaxCopySide) return false;
    TextureSurfaces& cache = TextureSurfaces::getInstance();
    // Four bytes a pixel: a 1000 x 500 copy needs 2000000 bytes, so the budget must be at least
    // eight times that.
    if (size_t(wide) * size_t(high) * 4 > cache.getBudget() / kCopyShareOfBudget) return false;
    // The linear part to 1/8192: finer steps cannot be seen.
    for (double v : {linear.xx, linear.yx, linear.xy, linear.yy}) appendKey(keyBase, int64_t(std::llround(v * 8192)));
    const double bounds[4] = {x0, y0, x1, y1};
    // Two boxes of different size under the same matrix need different copies.
    appendKey(keyBase, bounds);
    CachedSurface copy = cache.findCopy(keyBase);
    if (!copy) {
        // Not having been asked for before means no copy yet, so a transform that changes with
        // each frame does not pay for copies that are used once.
        if (!cache.askedBefore(keyBase)) return false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(wide), int(high));
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        cairo_t* copyCr = cairo_create(surface);
        cairo_matrix_t local = linear;
        // Shifts the drawing so that its leftmost pixel falls on column 0. With left = -4 the
        // local origin is at column 4, the same value that addCopy() gets as the origin and blit()
        // puts on tx.
        local.x0 = phaseX - left;
        local.y0 = phaseY - top;
        draw(copyCr, local);
        cairo_destroy(copyCr);
        cairo_surface_flush(surface);
        copy = cache.addCopy(keyBase, owner, surface, int(-left), int(-top));
        if (!copy) return false;
    }
    // Runs for found and new copies alike, which keeps the first cached frame identical to the
    // later ones.
    blit(cr, copy, copy.originX(), copy.originY(), tx, ty, alpha);
    return true;
}

void paintLabelledBox(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& caption,
                      double alpha, Mode mode) {
    // An empty or non-finite box draws nothing, caption included.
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
    // Keeps the rectangle for the border. The stroke uses it up, so the two diagonals below start
    // a new path.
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
    // Comes after the restore because paintCaption() is given the node matrix itself.
    paintCaption(cr, m, box, caption.empty() ? std::string("missing image") : caption, Color4B::WHITE, alpha);
}

// Scale9Sprite is a Sprite, so it has to be tested first, or it would be painted without slices. A
// node of none of these types draws nothing.
void paintNode(cairo_t* cr, Node* node, const cairo_matrix_t& m, Mode mode) {
    if (auto* scale9 = dynamic_cast<Scale9Sprite*>(node)) {
        paintScale9(cr, scale9, m, mode);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Texture2D* texture = sprite->getTexture();
        if (!texture) return;  // a plain container
        const double alpha = opacityOf(sprite);
        // A texture whose picture cannot be drawn is shown as a box with its file name, so the gap
        // is visible in the output.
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
