#pragma once
// The software renderer: draws a node tree onto a Canvas with cairo.
//
// What is drawn: sprites with their textures (PNG and JPEG, atlas frames,
// rotated frames, flips), nine-slice sprites, labels (the label's TrueType
// file when it loads, else an installed fallback family; placed by the
// label's deterministic layout), colour layers, draw nodes, clipping nodes
// (stencil coverage, inverted, alpha threshold), progress timers, skeleton
// stand-ins (a box with the current animation's name) and, for a picture that
// is missing or does not decode, a labelled box (the decoder logs the file
// once). Widgets draw through the nodes they are made of; besides, a layout
// with clipping on shows its children only inside its box, and the web view
// stand-in is a pale page with its address. Particle systems draw nothing.
//
// How: invisible subtrees are skipped; each node draws with its displayed
// opacity and colour (the scene's cascade), its full transform (anchor,
// scale, rotation, skew, position) and in draw order: global z, then local
// z, then arrival. The root's own transform applies, its ancestors' do not;
// scene y points up from the canvas's bottom-left corner.
//
// Speed: a picture that is only moved is copied onto the canvas at a whole
// pixel; one turned, scaled, skewed or mirrored is drawn once into a cached
// copy (filtered for shrinking) from its second frame on, and that copy is
// placed at a whole pixel; nine-slices and labels are cached the same way
// until their look or text changes. Copies and picture regions share a budget
// in bytes, least recently used dropped first; a picture's copies go with
// it. A stencil that covers one rectangle on the canvas's axes clips by it
// without a mask.
//
// An atlas frame that reaches past its page draws the part that exists, in
// its place and at its size; the rest of its box stays empty.
//
// Stencils: with an alpha threshold of 1 a stencil covers the shapes of its
// nodes (whole picture rectangles, text, filled shapes, colour layers); below
// 1 it covers the pixels whose alpha exceeds the threshold. Nested clipping
// nodes combine their masks.
//
// Main thread only (it reads the scene and shares caches of decoded
// pictures and fonts).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/Canvas.h"

namespace engine {

class Node;

class Renderer {
public:
    // Look of a missing or undecodable picture's box.
    static const Color4B MISSING_FILL;
    static const Color4B MISSING_BORDER;

    static void drawNode(Node* root, Canvas& canvas);
    // With the root placed by `parentTransform` first (render targets pass
    // the identity; a parent's world transform places a subtree on screen).
    static void drawNode(Node* root, Canvas& canvas, const AffineTransform& parentTransform);
    // The running scene (during a transition: the bottom scene, the top one,
    // then the transition's own nodes), design points times scale. False when
    // no scene runs.
    static bool drawRunningScene(Canvas& canvas, float scale = 1.f);

    // Conveniences over a fresh transparent canvas.
    static std::vector<uint8_t> renderToPixels(Node* root, int width, int height);
    static bool renderToFile(Node* root, int width, int height, const std::string& fullPath, bool withAlpha = true);

    // Drops decoded pictures, copies and fonts kept between frames.
    static void purgeCaches();
    // purgeCaches() with the budget back to its default: a fresh start.
    static void resetCaches();
    // Bytes the cached pictures and copies may take together (48 MiB unless
    // set); lowering it drops the least recently used at once.
    static void setCacheBudget(size_t bytes);
    static size_t getCacheBudget();
    static size_t getCacheBytes();
};

}  // namespace engine
