/*
 * Records shapes as DrawPrimitive entries in call order, and answers bounds and hit queries from
 * that list. The draw calls reduce to a few builders that fill in a primitive and pass it to add;
 * overloads for rects, triangles and vectors only rearrange their arguments. The filled and
 * outlined flags steer the queries: containsPoint looks at filled shapes only, while
 * getShapesBounds widens outlined ones by half their line width. The current line width is copied
 * into a shape when it is drawn.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {

namespace {

// Counts the edges that a ray to the right of p crosses. In a square from (0,0) to (10,10), the
// point (5,5) crosses only the edge at x = 10, an odd count, so it is inside.
bool insidePolygon(const std::vector<Vec2>& poly, const Vec2& p) {
    // Even-odd rule.
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too, whether or not
    // the outline is drawn closed.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // One end counts as above and the other as not, so horizontal edges are skipped, the
        // division below never sees b.y equal to a.y, and a corner shared by two edges is not
        // counted twice.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Projects p onto the segment and clamps the result to its ends. For a = (0,0), b = (10,0) and p =
// (13,4), t is 130 / 100, clamped to 1, so the nearest point is (10,0) and the distance is 5.
float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float len2 = ab.lengthSquared();
    // Both ends coincide: the segment is a point, and the projection would divide by zero.
    if (len2 <= 0.f) return p.distance(a);
    const float t = std::min(1.f, std::max(0.f, (p - a).dot(ab) / len2));
    return p.distance(a + ab * t);
}

// The shape shared by outlined and filled circles.
DrawPrimitive circle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                     float scaleY) {
    // Leaves filled and outlined false; the caller sets the one it needs, or the shape would count
    // as neither.
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::CIRCLE;
    p.points = {center};
    p.radius = radius;
    p.angle = angle;
    p.segments = segments;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
}

}  // namespace

// The node comes back autoreleased, so a caller that keeps it past the next drain must retain it
// or hand it to an owner. Returns null when allocation or init fails.
DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = new (std::nothrow) DrawNode();
    if (node && node->init()) {
        node->setLineWidth(defaultLineWidth);
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Zero, negative, NaN and infinite widths become 1. Shapes already recorded keep the width they
// were drawn with.
void DrawNode::setLineWidth(float width) { _lineWidth = std::isfinite(width) && width > 0.f ? width : 1.f; }

void DrawNode::add(DrawPrimitive primitive) { _primitives.push_back(std::move(primitive)); }

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::DOT;
    p.points = {pos};
    p.radius = radius;
    p.filled = true;
    p.fillColor = color;
    add(std::move(p));
}

// Stored as a filled shape whose thickness is the radius on each side, so unlike drawLine it
// ignores the line width and can be hit by containsPoint.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::SEGMENT;
    p.points = {from, to};
    p.radius = radius;
    p.filled = true;
    p.fillColor = color;
    add(std::move(p));
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::LINE;
    p.points = {origin, destination};
    p.lineWidth = _lineWidth;
    p.outlined = true;
    p.lineColor = color;
    add(std::move(p));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners go round the perimeter, so consecutive points are sides and not diagonals. Any
    // two opposite corners will do, in either order.
    drawRect(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
    const Vec2 points[] = {p1, p2, p3, p4};
    drawPoly(points, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 points[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(points, 4, color);
}

void DrawNode::drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color) {
    // Also covers the vector overload with an empty vector, whose data() may be null.
    if (!points || count == 0) return;
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::POLYGON;
    p.points.assign(points, points + count);
    p.lineWidth = _lineWidth;
    p.outlined = true;
    p.closed = closePolygon;
    p.lineColor = color;
    add(std::move(p));
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closePolygon, const Color4F& color) {
    drawPoly(points.data(), static_cast<unsigned int>(points.size()), closePolygon, color);
}

// The points are copied, so the caller's array may go away after the call. Fewer than three points
// are recorded too, but containsPoint never reports a hit on them.
void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count <= 0) return;
    DrawPrimitive p;
    p.type = DrawPrimitive::Type::POLYGON;
    p.points.assign(points, points + count);
    p.filled = true;
    p.fillColor = fillColor;
    // A zero, negative or NaN border width fails the comparison, which leaves a fill without an
    // outline.
    p.outlined = borderWidth > 0.f;
    p.lineWidth = borderWidth > 0.f ? borderWidth : 0.f;
    p.lineColor = borderColor;
    add(std::move(p));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    drawPolygon(points.data(), static_cast<int>(points.size()), fillColor, borderWidth, borderColor);
}

void DrawNode::drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color) {
    // The zero width turns the border off; the transparent colour only fills the parameter.
    drawPolygon(points, static_cast<int>(count), color, 0.f, Color4F(0.f, 0.f, 0.f, 0.f));
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    drawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    const Vec2 points[] = {p1, p2, p3};
    drawSolidPoly(points, 3, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    DrawPrimitive p = circle(center, radius, angle, segments, scaleX, scaleY);
    p.lineToCenter = drawLineToCenter;
    p.lineWidth = _lineWidth;
    p.outlined = true;
    p.lineColor = color;
    add(std::move(p));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.f, 1.f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                               float scaleY, const Color4F& color) {
    DrawPrimitive p = circle(center, radius, angle, segments, scaleX, scaleY);
    p.filled = true;
    p.fillColor = color;
    add(std::move(p));
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1.f, 1.f, color);
}

// Drops the shapes but keeps the line width for later ones.
void DrawNode::clear() { _primitives.clear(); }

Rect DrawNode::getShapesBounds() const {
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    auto grow = [&](const Vec2& c, float rx, float ry) {
        // The first shape sets the extents outright; merging it with the initial zeros would
        // stretch the bounds to the origin, even for a lone dot at (50,50).
        if (!any) {
            minX = c.x - rx;
            maxX = c.x + rx;
            minY = c.y - ry;
            maxY = c.y + ry;
            any = true;
            return;
        }
        minX = std::min(minX, c.x - rx);
        maxX = std::max(maxX, c.x + rx);
        minY = std::min(minY, c.y - ry);
        maxY = std::max(maxY, c.y + ry);
    };
    for (const DrawPrimitive& p : _primitives) {
        // Extra reach around each point. A line from (0,0) to (10,0) with width 4 gets a pad of 2,
        // which gives a rect at (-2,-2) of 14 x 4.
        float pad = 0.f;
        if (p.type == DrawPrimitive::Type::DOT || p.type == DrawPrimitive::Type::SEGMENT) pad = std::fabs(p.radius);
        if (p.outlined) pad = std::max(pad, p.lineWidth / 2.f);
        if (p.type == DrawPrimitive::Type::CIRCLE && !p.points.empty()) {
            // A circle has only its centre in points, so its reach comes from the scaled radius;
            // fabs keeps mirrored scales from turning the extents inside out. Radius 5 with scaleX
            // 2 and an outline of width 2 reaches 10 + 1 = 11 sideways.
            grow(p.points[0], std::fabs(p.radius * p.scaleX) + pad, std::fabs(p.radius * p.scaleY) + pad);
            continue;
        }
        for (const Vec2& v : p.points) grow(v, pad, pad);
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::ZERO;
}

bool DrawNode::containsPoint(const Vec2& localPoint) const {
    for (const DrawPrimitive& p : _primitives) {
        // Skips lines and pure outlines, which are recorded with filled false.
        if (!p.filled || p.points.empty()) continue;
        switch (p.type) {
            case DrawPrimitive::Type::DOT:
                if (localPoint.distance(p.points[0]) <= p.radius) return true;
                break;
            case DrawPrimitive::Type::SEGMENT:
                if (p.points.size() >= 2 && distanceToSegment(localPoint, p.points[0], p.points[1]) <= p.radius) {
                    return true;
                }
                break;
            case DrawPrimitive::Type::POLYGON:
                if (p.points.size() >= 3 && insidePolygon(p.points, localPoint)) return true;
                break;
            case DrawPrimitive::Type::CIRCLE: {
                // Dividing by the radii turns the ellipse into a unit circle. With rx = 10 and ry
                // = 5, an offset of (6,3) gives 0.36 + 0.36 = 0.72, a hit, and (8,4) gives 1.28, a
                // miss. Squaring makes the sign of a scale irrelevant.
                const float rx = p.radius * p.scaleX;
                const float ry = p.radius * p.scaleY;
                // An ellipse squashed flat has no area to hit, and the divisions below need
                // non-zero radii.
                if (rx == 0.f || ry == 0.f) break;
                const float dx = (localPoint.x - p.points[0].x) / rx;
                const float dy = (localPoint.y - p.points[0].y) / ry;
                if (dx * dx + dy * dy <= 1.f) return true;
                break;
            }
            case DrawPrimitive::Type::LINE:
                break;
        }
    }
    return false;
}

}  // namespace engine
