#pragma once
// A node that keeps a list of drawn shapes in its own space, for the renderer
// and for stencils. Drawing never changes the content size.

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

struct DrawPrimitive {
    enum class Type {
        DOT,      // filled disc: points[0] centre, radius
        SEGMENT,  // thick line with round ends: points[0..1], radius = half width
        LINE,     // hairline of lineWidth: points[0..1]
        POLYGON,  // points; filled and/or outlined (closed or open)
        CIRCLE,   // ellipse: points[0] centre, radius, scaleX/Y, angle, segments
    };
    Type type = Type::POLYGON;
    std::vector<Vec2> points;
    float radius = 0.f;
    float lineWidth = 1.f;
    bool filled = false;
    Color4F fillColor = Color4F(0.f, 0.f, 0.f, 0.f);
    bool outlined = false;
    bool closed = true;
    Color4F lineColor = Color4F(0.f, 0.f, 0.f, 0.f);
    // CIRCLE only.
    float angle = 0.f;
    unsigned int segments = 0;
    float scaleX = 1.f;
    float scaleY = 1.f;
    bool lineToCenter = false;
};

class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1.f);

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Outline of the axis-aligned rect spanned by two corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Outline of a quadrilateral.
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Outline through the points, closed when asked.
    void drawPoly(const Vec2* points, unsigned int count, bool closePolygon, const Color4F& color);
    void drawPoly(const std::vector<Vec2>& points, bool closePolygon, const Color4F& color);
    // Filled, with a border when borderWidth > 0.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, unsigned int count, const Color4F& color);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    // Angle in radians; scales stretch the circle into an ellipse.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                         float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void clear();

    const std::vector<DrawPrimitive>& getPrimitives() const { return _primitives; }
    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    // Smallest rect holding every shape (with its thickness); Rect::ZERO when
    // nothing is drawn.
    Rect getShapesBounds() const;
    // True when the point (in this node's space) falls on a filled shape: a
    // dot, a thick segment, a filled polygon or a filled circle. Hairlines and
    // outlines do not count.
    bool containsPoint(const Vec2& localPoint) const;

protected:
    DrawNode() = default;

private:
    void add(DrawPrimitive primitive);

    std::vector<DrawPrimitive> _primitives;
    float _lineWidth = 1.f;
};

}  // namespace engine
