/*
 * Draws node trees onto a canvas in two passes. The drawing calls come down to drawRoots(), which
 * builds one Frame: collect() walks the roots and lists nodes with their canvas matrices and clip
 * indices, then paint() sorts that list by global z and hands runs sharing a clip to the node
 * painter. Clips are worked out lazily while painting, as plain rectangles where possible and
 * otherwise as alpha masks multiplied with their parents' masks. Collecting has to finish before
 * painting starts, because painting holds references into the clip list. The remaining functions
 * manage the shared picture and font caches.
 */
#include "engine/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <cstring>

#include "engine/render/FontFaces.h"
#include "engine/render/NodePainter.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace engine {

const Color4B Renderer::MISSING_FILL = painter::MISSING_FILL;
const Color4B Renderer::MISSING_BORDER = painter::MISSING_BORDER;

namespace {

using painter::Mode;

// Deeper trees are cut off rather than risking the stack.
constexpr int kMaxDepth = 1000;

// One node to paint. The matrix already includes its ancestors and the canvas flip, so the list
// can be reordered freely without walking the tree again.
struct Item {
    Node* node;
    cairo_matrix_t matrix;
    int clip;  // index into the clip list; -1 = unclipped
};

// A clipping node's stencil, or (box) a clipping layout's own rectangle.
struct Clip {
    ClippingNode* node = nullptr;
    Node* box = nullptr;
    cairo_matrix_t matrix;
    // Index of the enclosing clip, -1 for none. A parent is pushed before its children, so
    // following these indices ends.
    int parent = -1;
    // Set on the first attempt to build the mask, even a failed one: built with a null mask means
    // the clip's content is skipped.
    bool built = false;
    cairo_surface_t* mask = nullptr;  // A8, canvas-sized; nullptr = nothing shows
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box of the mask's non-zero pixels
    // A stencil that covers one rectangle on the canvas's pixel axes (and so
    // do its parents') clips by that rectangle instead of a mask.
    enum class Shape { UNKNOWN, RECTANGLE, OTHER } shape = Shape::UNKNOWN;
    // Filled by findRectangle(), and meaningful only once shape is RECTANGLE.
    double left = 0, top = 0, right = 0, bottom = 0;  // canvas pixels
};

// The canvas rectangle covered by [0, w] x [0, h] under `m`; false unless its
// sides lie on the pixel axes.
bool axisRectangle(const cairo_matrix_t& m, double w, double h, double& left, double& top, double& right,
                   double& bottom) {
    constexpr double e = 1e-9;
    // Either the matrix keeps x and y apart (scales, flips, half turns) or it swaps them (quarter
    // turns). Any other angle would need a slanted edge.
    const bool straight = (std::fabs(m.xy) < e && std::fabs(m.yx) < e) || (std::fabs(m.xx) < e && std::fabs(m.yy) < e);
    // The negated comparisons turn away NaN sizes as well as empty ones.
    if (!straight || !(w > 0) || !(h > 0)) return false;
    double x0 = 0, y0 = 0;
    cairo_matrix_transform_point(&m, &x0, &y0);
    double x1 = w, y1 = h;
    cairo_matrix_transform_point(&m, &x1, &y1);
    // Flips and turns can swap the corners, so they are put in order. With y flipped on a canvas
    // 100 high, a 20 x 10 box at (5, 0) has corners (5, 100) and (25, 90), giving left 5, right
    // 25, top 90, bottom 100.
    left = std::min(x0, x1);
    right = std::max(x0, x1);
    top = std::min(y0, y1);
    bottom = std::max(y0, y1);
    return std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom);
}

// True within a millionth of a whole number, to absorb rounding from the matrix products:
// 10.0000001 passes, 10.5 does not.
bool onPixels(double v) { return std::fabs(v - std::floor(v + 0.5)) < 1e-6; }

// One drawing pass over a tree. It is also used for stencils, with a null context when only the
// list of items is wanted. It owns the clip masks, so a copy would destroy them twice.
class Frame {
public:
    Frame(cairo_t* cr, int width, int height) : _cr(cr), _width(width), _height(height) {}
    ~Frame() {
        for (Clip& clip : _clips) {
            if (clip.mask) cairo_surface_destroy(clip.mask);
        }
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Lists the subtree in tree order (negative local z before the node).
    // Clipping is honoured only in the frame proper, not inside stencils.
    void collect(Node* node, const cairo_matrix_t& parent, int clip, bool honourClipping, int depth = 0) {
        // A hidden node drops its whole subtree here, since the recursion stops before its
        // children.
        if (!node || !node->isVisible() || depth > kMaxDepth) return;
        // The node's own transform is applied first, then the parent's, so the matrix leads from
        // node space to canvas pixels.
        const cairo_matrix_t m = painter::concat(painter::toCairo(node->getNodeToParentTransform()), parent);
        int childClip = clip;
        if (honourClipping) {
            auto* clipping = dynamic_cast<ClippingNode*>(node);
            // A scroll view clips through its own clipping node.
            auto* layout = clipping ? nullptr : dynamic_cast<ui::Layout*>(node);
            // The cast is tried only for nodes that are not clipping nodes, so at most one of node
            // and box is set in a Clip.
            const bool boxClip = layout && layout->isClippingEnabled() && !dynamic_cast<ui::ScrollView*>(layout);
            if ((clipping && clipping->isMasking()) || boxClip) {
                Clip c;
                c.node = clipping;
                c.box = boxClip ? node : nullptr;
                c.matrix = m;
                // The clip is referred to by index because push_back() may move the list while the
                // recursion goes on.
                c.parent = clip;
                _clips.push_back(c);
                childClip = static_cast<int>(_clips.size()) - 1;
            }
        }
        // Sorting comes first because the two loops split the children at the first one whose
        // local z is not negative.
        node->sortAllChildren();
        const std::vector<Node*>& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            collect(children[i], m, childClip, honourClipping, depth + 1);
        // The node itself keeps the clip it was given; only its children get the new one. A
        // clipping node therefore does not clip itself.
        _items.push_back(Item{node, m, clip});
        for (; i < children.size(); ++i) collect(children[i], m, childClip, honourClipping, depth + 1);
    }

    void paint(Mode mode) {
        // Global z splits the tree order into layers; a stable sort keeps
        // the tree order inside each.
        std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
            return a.node->getGlobalZOrder() < b.node->getGlobalZOrder();
        });
        // Takes maximal runs [i, end) with the same clip. Global z can break one clip's items into
        // several runs, each composited separately so that nodes of other clips can lie between
        // them.
        size_t i = 0;
        while (i < _items.size()) {
            const int clip = _items[i].clip;
            size_t end = i;
            while (end < _items.size() && _items[end].clip == clip) ++end;
            if (clip < 0) {
                for (size_t k = i; k < end; ++k) painter::paintNode(_cr, _items[k].node, _items[k].matrix, mode);
            } else {
                paintClipped(clip, i, end, mode);
            }
            i = end;
        }
    }

private:
    // Whether the clip and all its parents are rectangles on the canvas.
    bool isRectangle(int index) {
        Clip& clip = _clips[static_cast<size_t>(index)];
        if (clip.shape == Clip::Shape::UNKNOWN) {
            // The answer is stored so later runs reuse it. The parent is tested too, since one
            // masked ancestor forces the mask path for the whole chain, and the test also fills in
            // the parent's edges.
            clip.shape = Clip::Shape::OTHER;
            if (findRectangle(clip) && (clip.parent < 0 || isRectangle(clip.parent)))
                clip.shape = Clip::Shape::RECTANGLE;
        }
        return clip.shape == Clip::Shape::RECTANGLE;
    }

    bool findRectangle(Clip& clip) {
        if (clip.box) {
            const Size size = clip.box->getContentSize();
            return axisRectangle(clip.matrix, size.width, size.height, clip.left, clip.top, clip.right, clip.bottom);
        }
        // An inverted stencil shows what is outside it, and a threshold below 1 depends on the
        // picture's pixels, so neither can be reduced to a rectangle.
        if (clip.node->isInverted() || clip.node->getAlphaThreshold() < 1.f) return false;
        // What the stencil draws: one node covering a rectangle, besides
        // plain nodes that draw nothing.
        Frame stencil(nullptr, _width, _height);
        // Lists the stencil without painting it, hence the null context above. Stencil nodes are
        // placed in the clipping node's own space.
        stencil.collect(clip.node->getStencil(), clip.matrix, -1, false);
        const Item* shape = nullptr;
        for (const Item& item : stencil._items) {
            // The exact type is compared, since a subclass of Node may draw something. A second
            // drawing node ends the search, even if both together would form a rectangle.
            if (typeid(*item.node) == typeid(Node)) continue;
            if (shape) return false;
            shape = &item;
        }
        cairo_matrix_t m;
        double w = 0, h = 0;
        if (!shape || !painter::coverageRectangle(shape->node, shape->matrix, m, w, h)) return false;
        return axisRectangle(m, w, h, clip.left, clip.top, clip.right, clip.bottom);
    }

    // Clips by the rectangles of the clip and its parents. On whole pixels
    // the items paint straight through; otherwise as one group, so the
    // rectangles' soft edges apply once.
    void paintInRectangles(int clipIndex, size_t begin, size_t end, Mode mode) {
        cairo_save(_cr);
        // The edges are in canvas pixels, so the node matrix in force must not apply to them.
        cairo_identity_matrix(_cr);
        bool whole = true;
        for (int index = clipIndex; index >= 0; index = _clips[static_cast<size_t>(index)].parent) {
            const Clip& clip = _clips[static_cast<size_t>(index)];
            // A node scaled to zero width has left equal to right: nothing can show, and the saved
            // state is put back before leaving.
            if (!(clip.right > clip.left && clip.bottom > clip.top)) {
                cairo_restore(_cr);
                return;
            }
            whole = whole && onPixels(clip.left) && onPixels(clip.right) && onPixels(clip.top) && onPixels(clip.bottom);
            cairo_rectangle(_cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
            // Successive cairo clips intersect, so after the loop only the area common to the clip
            // and its ancestors remains.
            cairo_clip(_cr);
        }
        if (!whole) cairo_push_group(_cr);
        for (size_t k = begin; k < end; ++k) painter::paintNode(_cr, _items[k].node, _items[k].matrix, mode);
        if (!whole) {
            cairo_pop_group_to_source(_cr);
            cairo_paint(_cr);
        }
        cairo_restore(_cr);
    }

    void paintClipped(int clipIndex, size_t begin, size_t end, Mode mode) {
        if (isRectangle(clipIndex)) {
            paintInRectangles(clipIndex, begin, end, mode);
            return;
        }
        Clip& clip = maskFor(clipIndex);
        // No mask means an empty stencil, an empty parent or a failed surface; the run is skipped,
        // not drawn unclipped.
        if (!clip.mask) return;
        cairo_save(_cr);
        cairo_identity_matrix(_cr);
        // Limits the group to the box of visible mask pixels, which keeps the compositing small
        // when the stencil covers little of the canvas.
        cairo_rectangle(_cr, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
        cairo_clip(_cr);
        cairo_push_group(_cr);
        for (size_t k = begin; k < end; ++k) painter::paintNode(_cr, _items[k].node, _items[k].matrix, mode);
        cairo_pop_group_to_source(_cr);
        // The items are painted together first and masked once; masking each node by itself would
        // let lower nodes show through at soft edges.
        cairo_mask_surface(_cr, clip.mask, 0, 0);
        cairo_restore(_cr);
    }

    Clip& maskFor(int index) {
        Clip& clip = _clips[static_cast<size_t>(index)];
        if (clip.built) return clip;
        clip.built = true;
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, _width, _height);
        if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(mask);
            return clip;
        }
        const float threshold = clip.node ? clip.node->getAlphaThreshold() : 1.f;
        // A layout box has no threshold and counts as 1, so its mask keeps the fill's antialiased
        // edge values.
        const Mode stencilMode = threshold >= 1.f ? Mode::COVERAGE : Mode::NORMAL;
        {
            cairo_t* mcr = cairo_create(mask);
            if (clip.node) {
                Frame stencil(mcr, _width, _height);
                stencil.collect(clip.node->getStencil(), clip.matrix, -1, false);
                stencil.paint(stencilMode);
            } else {
                const Size size = clip.box->getContentSize();
                cairo_set_matrix(mcr, &clip.matrix);
                cairo_rectangle(mcr, 0, 0, size.width, size.height);
                cairo_fill(mcr);
            }
            cairo_destroy(mcr);
        }
        // Cairo needs a flush before its pixels are touched directly and a mark_dirty afterwards;
        // otherwise it may work with stale contents.
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        // A threshold of 0.5 gives 127.5, cut to 127, so alpha 128 passes and 127 does not.
        const unsigned cut = static_cast<unsigned>(threshold * 255.f);
        const bool inverted = clip.node && clip.node->isInverted();
        const unsigned char* parentData = nullptr;
        int parentStride = 0;
        if (clip.parent >= 0) {
            // Builds the parent first; its mask already contains its own ancestors, so one
            // multiplication covers the whole chain.
            Clip& parent = maskFor(clip.parent);
            if (!parent.mask) {
                cairo_surface_destroy(mask);
                return clip;
            }
            parentData = cairo_image_surface_get_data(parent.mask);
            parentStride = cairo_image_surface_get_stride(parent.mask);
        }
        // Starts inside out, so a mask without any visible pixel still fails the x1 > x0 test
        // after the loop. x1 and y1 are exclusive.
        int x0 = _width, y0 = _height, x1 = 0, y1 = 0;
        for (int y = 0; y < _height; ++y) {
            unsigned char* row = data + size_t(y) * size_t(stride);
            const unsigned char* prow = parentData ? parentData + size_t(y) * size_t(parentStride) : nullptr;
            for (int x = 0; x < _width; ++x) {
                unsigned v = row[x];
                // The order matters: threshold, then inversion, then the parent. Inverting last
                // would open up the area outside the parent's mask.
                if (stencilMode == Mode::NORMAL) v = v > cut ? 255 : 0;
                if (inverted) v = 255 - v;
                // Multiplies as fractions of 255 with rounding: 200 under a parent value of 128
                // gives (25600 + 127) / 255 = 100.
                if (prow) v = (v * prow[x] + 127) / 255;
                row[x] = static_cast<unsigned char>(v);
                if (v) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x + 1);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            }
        }
        cairo_surface_mark_dirty(mask);
        if (x1 <= x0 || y1 <= y0) {
            cairo_surface_destroy(mask);
            return clip;
        }
        clip.mask = mask;
        clip.x0 = x0;
        clip.y0 = y0;
        clip.x1 = x1;
        clip.y1 = y1;
        return clip;
    }

    cairo_t* _cr;
    int _width;
    int _height;
    std::vector<Item> _items;
    std::vector<Clip> _clips;
};

// All roots go into one Frame, so global z orders nodes across them; with equal global z a later
// root paints over an earlier one.
void drawRoots(const std::vector<Node*>& roots, Canvas& canvas, const AffineTransform& parentTransform) {
    if (!canvas.isValid()) return;
    cairo_t* cr = canvas.context();
    cairo_matrix_t flip;
    // Turns scene space, y up, into cairo's y down: on a canvas 100 high, y = 10 lands at 90.
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, canvas.getHeight());
    const cairo_matrix_t base = painter::concat(painter::toCairo(parentTransform), flip);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Frame frame(cr, canvas.getWidth(), canvas.getHeight());
    for (Node* root : roots) frame.collect(root, base, -1, true);
    frame.paint(Mode::NORMAL);
    cairo_restore(cr);
    cairo_surface_flush(canvas.surface());
    // Runs after painting, once this pass has finished with the cached surfaces.
    TextureSurfaces::getInstance().purgeUnused();
}

}  // namespace

void Renderer::drawNode(Node* root, Canvas& canvas) { drawNode(root, canvas, AffineTransform::IDENTITY); }

void Renderer::drawNode(Node* root, Canvas& canvas, const AffineTransform& parentTransform) {
    if (!root) return;
    drawRoots({root}, canvas, parentTransform);
}

bool Renderer::drawRunningScene(Canvas& canvas, float scale) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    std::vector<Node*> roots;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        Scene* top = transition->isInSceneOnTop() ? transition->getInScene() : transition->getOutScene();
        // Whichever scene was not chosen as top goes to the bottom; a missing scene is left out of
        // the roots below.
        Scene* bottom = top == transition->getInScene() ? transition->getOutScene() : transition->getInScene();
        if (bottom) roots.push_back(bottom);
        if (top) roots.push_back(top);
        roots.push_back(transition);
    } else {
        roots.push_back(scene);
    }
    AffineTransform transform = AffineTransform::IDENTITY;
    // A zero, negative or non-finite scale is ignored and the scene is drawn at 1. With 2, design
    // point (10, 20) goes to (20, 40), measured from the bottom-left.
    if (std::isfinite(scale) && scale > 0.f && scale != 1.f) {
        transform.a = scale;
        transform.d = scale;
    }
    drawRoots(roots, canvas, transform);
    return true;
}

std::vector<uint8_t> Renderer::renderToPixels(Node* root, int width, int height) {
    Canvas canvas(width, height);
    drawNode(root, canvas);
    return canvas.getPixels();
}

bool Renderer::renderToFile(Node* root, int width, int height, const std::string& fullPath, bool withAlpha) {
    Canvas canvas(width, height);
    // Checked here because drawNode() skips an invalid canvas silently, while this caller has to
    // report failure.
    if (!canvas.isValid()) return false;
    drawNode(root, canvas);
    return canvas.saveToFile(fullPath, withAlpha);
}

void Renderer::purgeCaches() {
    TextureSurfaces::getInstance().clear();
    FontFaces::getInstance().clear();
}

void Renderer::resetCaches() {
    purgeCaches();
    TextureSurfaces::getInstance().setBudget(TextureSurfaces::DEFAULT_BUDGET);
}

void Renderer::setCacheBudget(size_t bytes) { TextureSurfaces::getInstance().setBudget(bytes); }
size_t Renderer::getCacheBudget() { return TextureSurfaces::getInstance().getBudget(); }
size_t Renderer::getCacheBytes() { return TextureSurfaces::getInstance().getBytes(); }

}  // namespace engine
