#pragma once
// How each kind of node is drawn, for the renderer (internal to
// engine/render). Every painter gets the node's full matrix (node space, y
// up, to canvas pixels, y down) and leaves the cairo state as it found it.
//
// Modes: NORMAL draws the look; COVERAGE draws what a stencil covers, opaque
// (pictures as their whole rectangles, text and shapes as their outlines
// filled), for clipping with an alpha threshold of 1.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class Label;
class Node;
class Sprite;

namespace painter {

enum class Mode { NORMAL, COVERAGE };

// The fill and border of the box drawn for a missing or undecodable picture.
constexpr Color4B MISSING_FILL = Color4B(96, 96, 96, 200);
constexpr Color4B MISSING_BORDER = Color4B(255, 0, 255, 255);
// Skeleton stand-ins: a quiet translucent box over the skeleton's bounds,
// with the name of what it plays small and faint in its top-left corner, so
// an animation never reads as a card or a result.
constexpr Color4B SKELETON_FILL = Color4B(255, 255, 255, 20);
constexpr Color4B SKELETON_BORDER = Color4B(255, 255, 255, 64);
constexpr Color4B SKELETON_CAPTION = Color4B(255, 255, 255, 110);
// The web view stand-in's page.
constexpr Color4B WEB_VIEW_FILL = Color4B(236, 236, 236, 255);

cairo_matrix_t toCairo(const AffineTransform& t);
// local applied first, then parent.
cairo_matrix_t concat(const cairo_matrix_t& local, const cairo_matrix_t& parent);

// Draws the node itself (not its children) by its kind.
void paintNode(cairo_t* cr, Node* node, const cairo_matrix_t& m, Mode mode);

// A sprite's picture in the given matrix (the sprite's own box), tinted and
// faded; false when it has no picture that decodes.
bool paintSpritePicture(cairo_t* cr, Sprite* sprite, const cairo_matrix_t& m, const Color3B& tint, double alpha,
                        Mode mode);
// Whether what the node covers as a stencil (COVERAGE) is exactly the
// rectangle [0, w] x [0, h] under `out` (node space to canvas pixels).
bool coverageRectangle(Node* node, const cairo_matrix_t& m, cairo_matrix_t& out, double& w, double& h);
// A box over `box` (node space) with a caption: missing pictures.
void paintLabelledBox(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& caption,
                      double alpha, Mode mode);

// Text (TextPainter.cpp).
void paintLabel(cairo_t* cr, Label* label, const cairo_matrix_t& m, Mode mode);
// One line of fallback-font text centred in `box` (node space), shrunk to fit.
void paintCaption(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& text,
                  const Color4B& color, double alpha);
// Text small (9 points, less in a small box) in the box's top-left corner,
// left-aligned and cut to the box's width.
void paintCornerCaption(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& text,
                        const Color4B& color, double alpha);

// Draws something through a cached copy already turned and scaled by the
// linear part of `m` (its translation snapped to whole pixels): `keyBase` names
// what is drawn (the linear part is added to it), `owner` the picture it comes
// from (0 for none), x0..y1 its bounds in local space, and `draw` paints it
// with a given local-to-copy matrix at full opacity. The copy is made on the
// second use of a key. False when it is not worth a copy (first use, too big,
// degenerate): the caller draws directly then. With `phases` > 0 the
// translation keeps a sub-pixel phase in steps of 1/phases, one copy per
// phase (text, whose glyphs cairo places on whole pixels one by one).
bool paintThroughCopy(cairo_t* cr, std::string keyBase, uint64_t owner, const cairo_matrix_t& m, double x0,
                      double y0, double x1, double y1, double alpha,
                      const std::function<void(cairo_t*, const cairo_matrix_t&)>& draw, int phases = 0);
// Appends the bytes of a value to a cache key.
template <typename T>
void appendKey(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void appendKey(std::string& key, const std::string& text);

// Last path component of a file name ("" stays "").
std::string baseName(const std::string& path);

}  // namespace painter
}  // namespace engine
