// Text drawing. Placement follows the label's deterministic layout (see
// TextLayout.h), so what is drawn sits where hit tests and layout code
// expect it: each line is drawn centred on its laid-out extent and squeezed
// when the real font is wider; once letter sprites exist, every code point
// is drawn in its own cell with its letter's look.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/FontFaces.h"
#include "engine/render/NodePainter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextLayout.h"

namespace engine {
namespace painter {

namespace {

// A label's look, read once per paint and copied for letters that add their own tint. Colour
// components run 0..1, and the shadow offset keeps the label's y-up direction.
struct TextStyle {
    double r = 1, g = 1, b = 1, a = 1;
    bool outline = false;
    double outlineWidth = 0;
    Color4B outlineColor;
    bool shadow = false;
    double shadowDx = 0, shadowDy = 0;
    Color4B shadowColor;
    bool glow = false;
    Color4B glowColor;
    bool fakeBold = false;
    bool underline = false;
    bool strike = false;
    Mode mode = Mode::NORMAL;
};

void setColor(cairo_t* cr, const Color4B& c, double alpha) {
    // The colour's own alpha and the extra one multiply: alpha 128 at 0.5 comes out near 0.25.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * alpha);
}

// Shows the text at offsets around the origin: outlines and glows drawn from
// the glyph cache (stroking glyph paths costs far more).
void showRing(cairo_t* cr, const std::string& text, double radius) {
    // The diagonals use 0.7071, about the square root of one half, so all eight copies sit at the
    // same distance from the origin.
    static const double kDirections[8][2] = {{1, 0},  {0.7071, 0.7071},   {0, 1},  {-0.7071, 0.7071},
                                             {-1, 0}, {-0.7071, -0.7071}, {0, -1}, {0.7071, -0.7071}};
    for (const auto& d : kDirections) {
        // Showing text moves cairo's current point to the end of the run, so each copy has to be
        // positioned anew.
        cairo_move_to(cr, d[0] * radius, d[1] * radius);
        cairo_show_text(cr, text.c_str());
    }
}

// Draws `text` with its baseline origin at (0, 0) of the current matrix.
void drawRun(cairo_t* cr, const std::string& text, const TextStyle& style, double alpha, double fontSize,
             double advance) {
    // In a stencil only the glyph shapes count: opaque white, without effects and regardless of
    // opacity.
    if (style.mode == Mode::COVERAGE) {
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_move_to(cr, 0, 0);
        cairo_show_text(cr, text.c_str());
        return;
    }
    // Paints from back to front: shadow, glow, outline, then the fill and its lines. Changing the
    // order would put an effect on top of the glyphs.
    if (style.shadow) {
        setColor(cr, style.shadowColor, alpha);
        // The run is drawn with y down, so the y-up shadow offset changes sign.
        cairo_move_to(cr, style.shadowDx, -style.shadowDy);
        cairo_show_text(cr, text.c_str());
    }
    if (style.glow) {
        setColor(cr, style.glowColor, alpha * 0.35);
        // The glow's radius is a tenth of the font size but at least 1.5: size 40 gives 4, size 10
        // gives 1.5.
        showRing(cr, text, std::max(1.5, fontSize * 0.1));
    }
    if (style.outline && style.outlineWidth > 0) {
        setColor(cr, style.outlineColor, alpha);
        showRing(cr, text, style.outlineWidth);
        // From a width of 3 on, a second ring at half the radius fills the gap that could open
        // between the outer ring and the glyph.
        if (style.outlineWidth >= 3) showRing(cr, text, style.outlineWidth / 2);
    }
    cairo_set_source_rgba(cr, style.r, style.g, style.b, style.a * alpha);
    if (style.fakeBold) {
        // Imitates bold with a second copy shifted to the right by 1/24 of the font size: 2 units
        // at size 48, never less than 0.5.
        cairo_move_to(cr, std::max(0.5, fontSize / 24), 0);
        cairo_show_text(cr, text.c_str());
    }
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text.c_str());
    // Line thickness is a sixteenth of the font size, 2 at size 32, and stays at 1 for sizes of 16
    // and below.
    const double thickness = std::max(1.0, fontSize / 16);
    if (style.underline) {
        // Positive y is below the baseline; the strike line further down uses a negative y to
        // cross the glyphs.
        cairo_rectangle(cr, 0, fontSize * 0.12, advance, thickness);
        cairo_fill(cr);
    }
    if (style.strike) {
        cairo_rectangle(cr, 0, -fontSize * 0.3, advance, thickness);
        cairo_fill(cr);
    }
}

// Horizontal squeeze that fits `natural` into `room`, in steps of 1/64 so
// labels share cairo's scaled fonts instead of making one each per frame.
double squeezeFor(double natural, double room) {
    // Text that fits is never stretched. The negated tests also send NaN to the unsqueezed case.
    if (!(natural > room) || !(natural > 0) || !(room > 0)) return 1.0;
    // Rounds down so the result still fits: 100 into 90 gives 57.6, cut to 57/64, which makes the
    // text about 89 wide. The lower bound of one step keeps the scale from reaching zero.
    return std::max(1.0, std::floor(room / natural * 64.0)) / 64.0;
}

void selectFont(cairo_t* cr, Label* label, double fontSize) {
    FontFaces& faces = FontFaces::getInstance();
    cairo_font_face_t* face = nullptr;
    switch (label->getLabelType()) {
        case Label::LabelType::TTF: face = faces.faceForFile(label->getFontFile()); break;
        case Label::LabelType::SYSTEM_FONT: face = faces.faceForFamily(label->getSystemFontName(), label->isBold()); break;
        case Label::LabelType::BMFONT: face = faces.faceForFamily(""); break;
    }
    cairo_set_font_face(cr, face);
    cairo_matrix_t fm;
    // Italics come from a shear. With y down, points above the baseline are negative, so the
    // negative factor leans them right: at size 20, one em up moves by 4.
    cairo_matrix_init(&fm, fontSize, 0, label->isItalics() ? -0.2 * fontSize : 0, fontSize, 0, 0);
    cairo_set_font_matrix(cr, &fm);
}

void paintLabelDirect(cairo_t* cr, Label* label, const cairo_matrix_t& m, Mode mode, double alpha);

// A single existing letter sprite is enough to switch the label to cell-by-cell drawing without a
// cached copy, because labelKey() knows nothing about the letters' own look.
bool hasLetters(Label* label) {
    const int count = static_cast<int>(label->getLayout().letters.size());
    for (int i = 0; i < count; ++i) {
        if (label->getLetterIfMade(i)) return true;
    }
    return false;
}

// Everything that decides how a label without letter sprites looks at full
// opacity: font, size, colours and effects, and the laid-out text.
std::string labelKey(Label* label) {
    // Whatever paintLabelDirect() reads for a label without letters has to be in this key, or a
    // change to it would go on showing the old copy. Opacity is left out on purpose: it is applied
    // when the copy is placed, so a fade reuses the same copy.
    std::string key = "label";
    appendKey(key, label->getLabelType());
    appendKey(key, label->getFontFile());
    appendKey(key, label->getSystemFontName());
    const TextLayoutResult& layout = label->getLayout();
    const bool flags[7] = {label->isBold(),          label->isItalics(),       label->isUnderline(),
                           label->isStrikethrough(), label->isShadowEnabled(), label->isGlowEnabled(),
                           label->isOutlineEnabled()};
    appendKey(key, flags);
    const float numbers[6] = {label->getRenderingFontSize(), label->getContentSize().height,
                              label->getShadowOffset().width, label->getShadowOffset().height,
                              float(label->getOutlineSize()), layout.lineHeight};
    appendKey(key, numbers);
    const Color4B colours[4] = {label->getTextColor(), label->getOutlineColor(), label->getShadowColor(),
                                label->getGlowColor()};
    appendKey(key, colours);
    appendKey(key, label->getDisplayedColor());
    appendKey(key, layout.lines.size());
    for (const std::string& line : layout.lines) appendKey(key, line);
    // Cell positions belong in the key because the same text can be laid out differently, for
    // instance after a change of alignment.
    for (const TextLetter& letter : layout.letters) {
        const float cell[3] = {letter.center.x, letter.center.y, letter.width};
        appendKey(key, cell);
        appendKey(key, letter.line);
        appendKey(key, letter.shown);
    }
    return key;
}

}  // namespace

// Sub-pixel phases a label's copy keeps.
constexpr int kTextPhases = 4;

// A label without letter sprites is drawn once into a copy, kept until its
// text or look changes, and faded as a whole.
void paintLabel(cairo_t* cr, Label* label, const cairo_matrix_t& m, Mode mode) {
    const TextLayoutResult& layout = label->getLayout();
    const double fontSize = label->getRenderingFontSize();
    // Rejects zero, negative and non-finite sizes before they reach cairo's font matrix.
    if (layout.letters.empty() || !(fontSize > 0) || !std::isfinite(fontSize)) return;
    const double alpha = label->getDisplayedOpacity() / 255.0;
    // Stencils need bare glyph shapes, and letters can change one by one, so both bypass the copy.
    if (mode == Mode::COVERAGE || hasLetters(label)) {
        paintLabelDirect(cr, label, m, mode, alpha);
        return;
    }
    if (alpha <= 0) return;
    // Ink may reach past the cells: descenders, italics, outline, shadow and
    // glow.
    const Size size = label->getContentSize();
    // Starts from the content box and grows to take in cells that lie outside it.
    double x0 = 0, y0 = 0, x1 = size.width, y1 = size.height;
    for (const TextLetter& letter : layout.letters) {
        x0 = std::min(x0, double(letter.center.x - letter.width / 2));
        x1 = std::max(x1, double(letter.center.x + letter.width / 2));
        y0 = std::min(y0, double(letter.center.y - layout.lineHeight / 2));
        y1 = std::max(y1, double(letter.center.y + layout.lineHeight / 2));
    }
    // Adds half the font size plus 2, then the reach of each active effect. Size 20 with an
    // outline of 2 and nothing else gives 10 + 2 + 2 = 14 on every side; too small a margin would
    // cut off ink at the copy's edge.
    const double margin = fontSize * 0.5 + 2 + (label->isOutlineEnabled() ? label->getOutlineSize() : 0) +
                          (label->isGlowEnabled() ? std::max(1.5, fontSize * 0.1) : 0) +
                          (label->isShadowEnabled() ? std::fabs(label->getShadowOffset().width) +
                                                          std::fabs(label->getShadowOffset().height)
                                                    : 0);
    // The copy is painted at full opacity and alpha is applied to the result, so overlapping
    // glyph, outline and shadow do not show through one another in a faded label.
    const bool copied = paintThroughCopy(cr, labelKey(label), 0, m, x0 - margin, y0 - margin, x1 + margin,
                                         y1 + margin, alpha, [&](cairo_t* copy, const cairo_matrix_t& local) {
                                             paintLabelDirect(copy, label, local, Mode::NORMAL, 1.0);
                                         },
                                         kTextPhases);
    // Without a copy the label is painted straight onto the target, with alpha applied to each
    // effect separately.
    if (!copied) paintLabelDirect(cr, label, m, mode, alpha);
}

namespace {

// Paints the label on the given context in one of two ways: whole lines when no letter sprite
// exists, otherwise one code point per cell. paintLabel() uses it both to fill a copy and to draw
// without one.
void paintLabelDirect(cairo_t* cr, Label* label, const cairo_matrix_t& m, Mode mode, double alpha) {
    const TextLayoutResult& layout = label->getLayout();
    const double fontSize = label->getRenderingFontSize();
    const double height = label->getContentSize().height;
    // A fully transparent label draws nothing, yet in coverage mode it still forms a stencil.
    if (alpha <= 0 && mode == Mode::NORMAL) return;

    TextStyle style;
    style.mode = mode;
    const Color4B text = label->getTextColor();
    const Color3B tint = label->getDisplayedColor();
    // Multiplies two 0..255 values and divides by 255 squared: 200 tinted by 128 gives about 0.39.
    style.r = text.r * tint.r / 65025.0;
    style.g = text.g * tint.g / 65025.0;
    style.b = text.b * tint.b / 65025.0;
    style.a = text.a / 255.0;
    style.outline = label->isOutlineEnabled();
    style.outlineWidth = label->getOutlineSize();
    style.outlineColor = label->getOutlineColor();
    style.shadow = label->isShadowEnabled();
    style.shadowDx = label->getShadowOffset().width;
    style.shadowDy = label->getShadowOffset().height;
    style.shadowColor = label->getShadowColor();
    style.glow = label->isGlowEnabled();
    style.glowColor = label->getGlowColor();
    // System fonts are asked for a bold face in selectFont(); the other label types get no bold
    // face there, so their weight is imitated.
    style.fakeBold = label->isBold() && label->getLabelType() != Label::LabelType::SYSTEM_FONT;
    style.underline = label->isUnderline();
    style.strike = label->isStrikethrough();

    cairo_save(cr);
    cairo_matrix_t frame;
    // Flips the label's y-up space to y down from its top edge, as cairo's glyphs expect; the
    // label's own matrix follows. Without it the text would be mirrored vertically.
    cairo_matrix_init(&frame, 1, 0, 0, -1, 0, height);
    frame = concat(frame, m);
    cairo_set_matrix(cr, &frame);
    selectFont(cr, label, fontSize);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Baseline offset that centres ascent + descent on a cell's centre.
    const double centreToBaseline = (fe.ascent - fe.descent) / 2;

    bool anyLetter = false;
    for (int i = 0; i < static_cast<int>(layout.letters.size()) && !anyLetter; ++i)
        anyLetter = label->getLetterIfMade(i) != nullptr;

    if (!anyLetter) {
        for (size_t line = 0; line < layout.lines.size(); ++line) {
            // Finds the line's extent from its shown letters that have a width. A line with none
            // is skipped.
            double left = 0, right = 0, centreY = 0;
            bool found = false;
            for (const TextLetter& letter : layout.letters) {
                if (letter.line != int(line) || !letter.shown || letter.width <= 0) continue;
                const double l = letter.center.x - letter.width / 2, r = letter.center.x + letter.width / 2;
                left = found ? std::min(left, l) : l;
                right = found ? std::max(right, r) : r;
                centreY = letter.center.y;
                found = true;
            }
            if (!found || layout.lines[line].empty()) continue;
            cairo_text_extents_t te;
            cairo_text_extents(cr, layout.lines[line].c_str(), &te);
            const double target = right - left;
            const double natural = te.x_advance;
            const double squeeze = squeezeFor(natural, target);
            cairo_save(cr);
            // Centres the squeezed text on the laid-out extent: natural 80 in a target of 100
            // starts 10 to the right of left. The shift comes before the scale, so it is not
            // squeezed itself.
            cairo_translate(cr, left + (target - natural * squeeze) / 2, height - centreY + centreToBaseline);
            cairo_scale(cr, squeeze, 1);
            // The unsqueezed advance is passed because the current scale shrinks underline and
            // strike together with the text.
            drawRun(cr, layout.lines[line], style, alpha, fontSize, natural);
            cairo_restore(cr);
        }
        cairo_restore(cr);
        return;
    }

    // Code points and layout letters are paired by index, so the loop ends with the shorter list.
    const std::vector<std::string> points = TextLayout::splitCodePoints(label->getString());
    for (size_t i = 0; i < layout.letters.size() && i < points.size(); ++i) {
        const TextLetter& cell = layout.letters[i];
        if (!cell.shown || cell.width <= 0) continue;
        Sprite* letter = label->getLetterIfMade(static_cast<int>(i));
        double letterAlpha = alpha;
        TextStyle letterStyle = style;
        cairo_matrix_t cellFrame;
        double cellW = cell.width, cellH = layout.lineHeight;
        if (letter) {
            // Hides just this code point; the others keep their places.
            if (!letter->isVisible()) continue;
            // Uses the sprite's own opacity and colour, not the displayed ones: alpha and style
            // already carry the label's share, which would otherwise count twice.
            letterAlpha *= letter->getOpacity() / 255.0;
            const Color3B c = letter->getColor();
            letterStyle.r *= c.r / 255.0;
            letterStyle.g *= c.g / 255.0;
            letterStyle.b *= c.b / 255.0;
            cellW = letter->getContentSize().width;
            cellH = letter->getContentSize().height;
            // The sprite's transform places the cell, so a letter that was moved, turned or scaled
            // takes its glyph along.
            cellFrame = concat(toCairo(letter->getNodeToParentTransform()), m);
        } else {
            // A letter without a sprite uses its layout cell; the translation goes from the cell's
            // centre to its bottom-left corner.
            cairo_matrix_init_translate(&cellFrame, cell.center.x - cellW / 2, cell.center.y - cellH / 2);
            cellFrame = concat(cellFrame, m);
        }
        cairo_matrix_t down;
        // Each cell needs its own flip, about its own height, because the matrix set here replaces
        // the label-wide frame.
        cairo_matrix_init(&down, 1, 0, 0, -1, 0, cellH);
        cellFrame = concat(down, cellFrame);
        cairo_set_matrix(cr, &cellFrame);
        cairo_text_extents_t te;
        cairo_text_extents(cr, points[i].c_str(), &te);
        const double squeeze = squeezeFor(te.x_advance, cellW);
        cairo_save(cr);
        // Centres the glyph's advance across the cell and its ascent and descent on the cell's
        // middle.
        cairo_translate(cr, (cellW - te.x_advance * squeeze) / 2, cellH / 2 + centreToBaseline);
        cairo_scale(cr, squeeze, 1);
        drawRun(cr, points[i], letterStyle, letterAlpha, fontSize, te.x_advance);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// A caption's text laid out in box: the context saved and set to the box's
// frame (y down from its top-left corner, as node space has y up), the font
// at size, and the squeeze that fits the text into the box's width less room.
struct CaptionFit {
    cairo_text_extents_t text;
    cairo_font_extents_t font;
    double squeeze;
};

// Returns with the context still saved, so each caller must end with cairo_restore() after
// drawing.
CaptionFit fitCaption(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& text, double size,
                      double margin) {
    cairo_save(cr);
    cairo_matrix_t frame;
    // Maps the box's top-left corner to (0, 0) with y down: a local y of 0 lies on the box's top
    // edge.
    cairo_matrix_init(&frame, 1, 0, 0, -1, box.origin.x, box.origin.y + box.size.height);
    frame = concat(frame, m);
    cairo_set_matrix(cr, &frame);
    cairo_set_font_face(cr, FontFaces::getInstance().faceForFamily(""));
    cairo_set_font_size(cr, size);
    CaptionFit fit{};
    cairo_text_extents(cr, text.c_str(), &fit.text);
    const double room = box.size.width - margin;
    // Measures the ink width, not the advance. A 92 wide text in a box of 50 with margin 4 has 46
    // to fill and is squeezed to 0.5.
    fit.squeeze = fit.text.width > room && fit.text.width > 0 ? room / fit.text.width : 1.0;
    cairo_font_extents(cr, &fit.font);
    return fit;
}

}  // namespace

// Centres one line of text in the box, in a size of 40% of the box's height held between 1 and 16:
// a box 30 high gets size 12.
void paintCaption(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& text,
                  const Color4B& color, double alpha) {
    if (text.empty() || !(box.size.width > 2 && box.size.height > 2)) return;
    const CaptionFit fit =
        fitCaption(cr, m, box, text, std::max(1.0, std::min(16.0, box.size.height * 0.4)), 4);
    // Subtracting the bearing centres the visible ink; without it the blank space before the first
    // glyph would push the text sideways.
    cairo_translate(cr, (box.size.width - fit.text.width * fit.squeeze) / 2 - fit.text.x_bearing * fit.squeeze,
                    box.size.height / 2 + (fit.font.ascent - fit.font.descent) / 2);
    cairo_scale(cr, fit.squeeze, 1);
    // A contrasting rim keeps the caption readable on any fill.
    const bool lightText = color.r * 3 + color.g * 6 + color.b > 1280;
    // Brightness is weighted 3:6:1, with 2550 as its maximum, and 1280 is about half. White text
    // gets a black rim and black text a white one.
    const double rim = lightText ? 0.0 : 1.0;
    cairo_set_source_rgba(cr, rim, rim, rim, 0.8 * alpha);
    showRing(cr, text, 1.2);
    setColor(cr, color, alpha);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Puts a small, rimless caption in the box's top-left corner, sized at 20% of its height between 4
// and 9: a box 30 high gets size 6.
void paintCornerCaption(cairo_t* cr, const cairo_matrix_t& m, const Rect& box, const std::string& text,
                        const Color4B& color, double alpha) {
    if (text.empty() || !(box.size.width > 12 && box.size.height > 8)) return;
    const CaptionFit fit = fitCaption(cr, m, box, text, std::max(4.0, std::min(9.0, box.size.height * 0.2)), 8);
    // Leaves 4 units on the left, half of the margin of 8 given to the fit, and sets the baseline
    // so the ascent starts 3 units below the top edge.
    cairo_translate(cr, 4 - fit.text.x_bearing * fit.squeeze, 3 + fit.font.ascent);
    cairo_scale(cr, fit.squeeze, 1);
    setColor(cr, color, alpha);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace painter
}  // namespace engine
