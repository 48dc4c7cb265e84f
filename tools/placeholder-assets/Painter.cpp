#include "Painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace placeholder {

namespace {

// Components run from 0 to 1, as cairo expects, with no alpha; setRgb adds that.
struct Rgb {
    double r, g, b;
};

const Rgb kRed = {0.84, 0.08, 0.12};
const Rgb kBlack = {0.07, 0.07, 0.09};
const Rgb kPaper = {0.98, 0.97, 0.93};

// Works byte by byte. The cast to unsigned char is required because tolower is undefined for
// negative values, which bytes of UTF-8 text can be.
std::string lowerOf(const std::string& text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Expects a bare file name: unlike a path-aware cut, it would take a dot in a folder name for the
// extension.
std::string stemOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The 32-bit FNV-1a hash, relying on unsigned wrap-around. It is written out here because
// std::hash promises no particular value, and a changed hash would recolour the pictures.
uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// A colour of the name's hue at the given saturation and value.
Rgb hueColour(const std::string& name, double saturation, double value) {
    // Hue in sixths of the colour circle, from 0 up to just under 6. A remainder of 90 gives 1.5,
    // so x is 0.5 and case 1 sets red 0.5, green 1, blue 0. With saturation 0.35 and value 0.9,
    // mix turns these into about 0.74, 0.9 and 0.585.
    const double hue = (hashOf(name) % 360) / 60.0;
    const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
    double rr = 0, gg = 0, bb = 0;
    switch (static_cast<int>(hue)) {
        case 0: rr = 1, gg = x; break;
        case 1: rr = x, gg = 1; break;
        case 2: gg = 1, bb = x; break;
        case 3: gg = x, bb = 1; break;
        case 4: rr = x, bb = 1; break;
        default: rr = 1, bb = x; break;
    }
    auto mix = [&](double c) { return value * (1 - saturation + saturation * c); };
    return {mix(rr), mix(gg), mix(bb)};
}

// Maps the suit words used in file names to one letter. The whole word must match, and 0 means no
// suit, so callers can test the result directly.
char suitOfWord(const std::string& word) {
    if (word == "bich") return 's';
    if (word == "tep") return 'c';
    if (word == "ro") return 'd';
    if (word == "co") return 'h';
    return 0;
}

const char* suitGlyph(char suit) {
    switch (suit) {
        case 's': return "\u2660";
        case 'c': return "\u2663";
        case 'd': return "\u2666";
        case 'h': return "\u2665";
        default: return "?";
    }
}

// Reads a leading number of text from pos; -1 without one.
int leadingNumber(const std::string& text, size_t& pos) {
    // On success pos moves past the digits read, so the caller can look at what follows. The n <
    // 1000 test stops after a value reaches four digits, which prevents overflow: "12345" gives
    // 1234 with pos left at the 5.
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return -1;
    int n = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && n < 1000)
        n = n * 10 + (text[pos++] - '0');
    return n;
}

void setRgb(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Only adds a path; the caller fills, strokes or clips it. The angles follow cairo's downward y
// axis, running clockwise from the top right corner.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite arcs cannot cross, and to 0 from
    // below, since callers subtract insets that can make tiny pictures negative in size.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Without a new sub-path, cairo would join the first arc to any current point by a line, and
    // cairo_show_text leaves such a point behind.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Text centred on (cx, cy) at the given pixel size, squeezed to maxWidth.
void textAt(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth, bool bold) {
    // Draws in the current source colour, so callers set it first. The font face and size are set
    // before the save and stay in force after the restore.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    // Text is narrowed but not widened: a width of 200 with 100 allowed gives 0.5, and a shorter
    // text keeps 1. The second test avoids dividing by zero for text without ink.
    const double squeeze = te.width > maxWidth && te.width > 0 ? maxWidth / te.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1);
    // Centres the inked box rather than the advance width. With x_bearing 1 and width 10 the text
    // starts at -6, so its ink runs from -5 to 5.
    cairo_move_to(cr, -(te.x_bearing + te.width / 2), -(te.y_bearing + te.height / 2));
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// The picture's name, small and faint, in its top-left corner.
void cornerName(cairo_t* cr, double x, double y, int w, int h, const std::string& path, bool onLight) {
    // Below 28 x 14 the name would be unreadable, so nothing is drawn. The font size is a fifth of
    // the height held between 7 and 10: a height of 40 gives 8.
    if (w < 28 || h < 14) return;
    const std::string name = baseName(path);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double size = std::min(10.0, std::max(7.0, h * 0.2));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, name.c_str(), &te);
    const double room = w - 6;
    const double squeeze = te.width > room && te.width > 0 ? room / te.width : 1.0;
    cairo_save(cr);
    // cairo places text by its baseline, so 0.8 of the font size is added to bring the top of the
    // letters near the 3-pixel margin.
    cairo_translate(cr, x + 3, y + 3 + size * 0.8);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    if (onLight) cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    else cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_show_text(cr, name.c_str());
    cairo_restore(cr);
}

// The old debugging tile: name-coloured fill, darker border, name and size in bold.
void paintFullLabel(cairo_t* cr, double x, double y, int w, int h, const std::string& caption) {
    const Rgb c = hueColour(caption, 0.35, 0.9);
    cairo_rectangle(cr, x, y, w, h);
    setRgb(cr, c);
    cairo_fill(cr);
    // The border is 2 pixels, or less when the shorter side is under 16. A stroke straddles its
    // path, so the rectangle is moved in by half the border to keep the line inside the picture.
    const double border = std::min(2.0, std::min(w, h) / 8.0);
    cairo_rectangle(cr, x + border / 2, y + border / 2, w - border, h - border);
    cairo_set_source_rgb(cr, c.r * 0.45, c.g * 0.45, c.b * 0.45);
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);
    const double size = std::max(4.0, std::min(28.0, h * 0.28));
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    // Two lines need at least 40 pixels of height. At h = 50 the font size is 14, the name is
    // centred at 22.5 and the dimensions at 37.9; lower pictures get the name alone.
    if (h >= 40) {
        textAt(cr, caption, x + w / 2.0, y + h * 0.45, size, w - 6, true);
        textAt(cr, std::to_string(w) + " x " + std::to_string(h), x + w / 2.0, y + h * 0.45 + size * 1.1, size * 0.6,
               w - 6, true);
    } else {
        textAt(cr, caption, x + w / 2.0, y + h / 2.0, size, w - 6, true);
    }
}

// Sets the colour itself, so callers must set theirs again before drawing anything else. The
// generous width limit leaves the glyph's proportions alone.
void suitSymbol(cairo_t* cr, char suit, double cx, double cy, double size) {
    setRgb(cr, isRedSuit(suit) ? kRed : kBlack);
    textAt(cr, suitGlyph(suit), cx, cy, size, size * 2, false);
}

// The body is inset by a pixel on each side to leave room for the outline. fill_preserve keeps the
// path, which a plain fill would discard, so the same shape can be stroked.
void cardGround(cairo_t* cr, double x, double y, int w, int h) {
    const double r = std::min(w, h) * 0.08;
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    setRgb(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.5);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 60.0));
    cairo_stroke(cr);
}

void cardBack(cairo_t* cr, double x, double y, int w, int h) {
    const double r = std::min(w, h) * 0.08;
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
    cairo_fill(cr);
    const double inset = std::max(2.0, std::min(w, h) * 0.07);
    const double ix = x + inset, iy = y + inset, iw = w - 2 * inset, ih = h - 2 * inset;
    roundedRect(cr, ix, iy, iw, ih, r * 0.6);
    cairo_set_source_rgb(cr, 0.62, 0.07, 0.12);
    cairo_fill_preserve(cr);
    // The clip confines the lattice to the red field, and the restore at the end removes it.
    // cairo_clip also clears the path, so the diagonals start from nothing.
    cairo_save(cr);
    cairo_clip(cr);
    // A lattice of diagonals and a diamond in the middle.
    cairo_set_source_rgba(cr, 1, 0.78, 0.8, 0.55);
    cairo_set_line_width(cr, std::max(1.0, iw / 40));
    const double step = std::max(6.0, iw / 6);
    // Each step adds one line down to the right and one up to the right, both moving ih across
    // over the height ih. Starting at -ih brings in lines that enter through the left edge;
    // without that start the left side would have an uncovered triangle.
    for (double d = -ih; d < iw + ih; d += step) {
        cairo_move_to(cr, ix + d, iy);
        cairo_line_to(cr, ix + d + ih, iy + ih);
        cairo_move_to(cr, ix + d, iy + ih);
        cairo_line_to(cr, ix + d + ih, iy);
    }
    cairo_stroke(cr);
    const double cx = ix + iw / 2, cy = iy + ih / 2, dx = iw * 0.28, dy = ih * 0.22;
    cairo_move_to(cr, cx, cy - dy);
    cairo_line_to(cr, cx + dx, cy);
    cairo_line_to(cr, cx, cy + dy);
    cairo_line_to(cr, cx - dx, cy);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.9, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.03, 0.07);
    cairo_set_line_width(cr, std::max(1.0, iw / 50));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// J, Q or K framed, with the suit under the letter.
void courtFigure(cairo_t* cr, int rank, char suit, double x, double y, int w, int h) {
    // Draws only the framed figure, without a card ground, so it can stand alone as a picture or
    // sit inside cardFace. Other ranks work too, as the letter comes from rankText.
    const Rgb ink = isRedSuit(suit) ? kRed : kBlack;
    const double pad = std::min(w, h) * 0.06;
    roundedRect(cr, x + pad, y + pad, w - 2 * pad, h - 2 * pad, std::min(w, h) * 0.08);
    cairo_set_source_rgb(cr, 0.99, 0.93, 0.72);
    cairo_fill_preserve(cr);
    setRgb(cr, ink);
    cairo_set_line_width(cr, std::max(1.5, std::min(w, h) / 30.0));
    cairo_stroke(cr);
    setRgb(cr, ink);
    textAt(cr, rankText(rank), x + w / 2.0, y + h * 0.4, h * 0.42, w * 0.8, true);
    suitSymbol(cr, suit, x + w / 2.0, y + h * 0.75, h * 0.3);
}

// A whole face: ground, the rank and suit in the corner, the suit (or figure) in the middle.
void cardFace(cairo_t* cr, int rank, char suit, double x, double y, int w, int h) {
    cardGround(cr, x, y, w, h);
    const Rgb ink = isRedSuit(suit) ? kRed : kBlack;
    setRgb(cr, ink);
    textAt(cr, rankText(rank), x + w * 0.2, y + h * 0.14, h * 0.2, w * 0.34, true);
    suitSymbol(cr, suit, x + w * 0.2, y + h * 0.32, h * 0.16);
    // The figure starts at 0.3 of the width and 0.36 of the height and spans 0.66 and 0.6, so it
    // ends at 0.96 both ways, inside the card's edge. Other ranks show one large suit, not a
    // pattern of pips.
    if (rank >= 11 && rank <= 13) {
        courtFigure(cr, rank, suit, x + w * 0.3, y + h * 0.36, static_cast<int>(w * 0.66), static_cast<int>(h * 0.6));
    } else {
        suitSymbol(cr, suit, x + w * 0.6, y + h * 0.65, h * 0.5);
    }
}

void paintCardPart(cairo_t* cr, const CardPart& part, double x, double y, int w, int h) {
    // The rank and suit fields have a meaning only for some kinds, as cardPartOf fills them. RANK,
    // the suits and JOKER_TEXT leave the ground clear, while the whole cards paint their own.
    switch (part.kind) {
        case CardPart::BACKGROUND: cardGround(cr, x, y, w, h); break;
        case CardPart::BACK: cardBack(cr, x, y, w, h); break;
        case CardPart::RANK:
            // White on clear: the card tints it with its suit's colour.
            cairo_set_source_rgb(cr, 1, 1, 1);
            textAt(cr, rankText(part.rank), x + w / 2.0, y + h / 2.0, h * 0.95, w * 1.0, true);
            break;
        case CardPart::SUIT:
        // Both suit kinds share one drawing because every measure follows the picture's height; a
        // small symbol is small because its file is.
        case CardPart::SMALL_SUIT: suitSymbol(cr, part.suit, x + w / 2.0, y + h / 2.0, h * 1.05); break;
        case CardPart::COURT: courtFigure(cr, part.rank, part.suit, x, y, w, h); break;
        case CardPart::FACE: cardFace(cr, part.rank, part.suit, x, y, w, h); break;
        case CardPart::JOKER:
            cardGround(cr, x, y, w, h);
            setRgb(cr, kRed);
            textAt(cr, "\u2605", x + w / 2.0, y + h * 0.55, h * 0.45, w * 0.8, false);
            textAt(cr, "JOKER", x + w / 2.0, y + h * 0.18, h * 0.13, w * 0.8, true);
            break;
        case CardPart::JOKER_TEXT: {
            setRgb(cr, kRed);
            // The letters stand in a column with centres at 0.1, 0.3, 0.5, 0.7 and 0.9 of the
            // height. The size is capped at 0.18 of the height, under the 0.2 spacing, so that
            // neighbours stay apart.
            const char* letters[] = {"J", "O", "K", "E", "R"};
            for (int i = 0; i < 5; ++i)
                textAt(cr, letters[i], x + w / 2.0, y + h * (0.1 + 0.2 * i), std::min(w * 0.9, h * 0.18), w, true);
            break;
        }
        case CardPart::BORDER: {
            // A border has no suit, so cardPartOf uses the field for the colour: 'g' is green and
            // anything else gold. Only the outline is stroked, so the card underneath stays
            // visible.
            const bool green = part.suit == 'g';
            const double line = std::max(2.0, std::min(w, h) / 25.0);
            roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::min(w, h) * 0.08);
            if (green) cairo_set_source_rgb(cr, 0.2, 0.9, 0.3);
            else cairo_set_source_rgb(cr, 1.0, 0.8, 0.1);
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            break;
        }
        case CardPart::NONE: break;
    }
}

// Named colours of buttons, by a word of the file name.
bool buttonColour(const std::string& base, Rgb& out) {
    // A std::map is walked in alphabetical order, so with two colour words the earlier one in the
    // alphabet wins: "btn_red_blue" becomes blue. The word may stand anywhere in the name, which
    // must already be in lower case. On false, out keeps its old value.
    static const std::map<std::string, Rgb> colours = {
        {"green", {0.18, 0.62, 0.25}}, {"orange", {0.9, 0.5, 0.1}}, {"purple", {0.5, 0.27, 0.7}},
        {"brown", {0.55, 0.35, 0.2}},  {"red", {0.78, 0.15, 0.15}},  {"blue", {0.16, 0.4, 0.78}},
        {"yellow", {0.85, 0.7, 0.1}},  {"gray", {0.45, 0.45, 0.48}}, {"grey", {0.45, 0.45, 0.48}},
        {"violet", {0.5, 0.27, 0.7}},  {"pink", {0.85, 0.35, 0.6}},
    };
    for (const auto& entry : colours) {
        if (base.find(entry.first) != std::string::npos) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

void paintButton(cairo_t* cr, double x, double y, int w, int h, const std::string& path) {
    const std::string base = lowerOf(baseName(path));
    // The hue from the name is the default; buttonColour overwrites it only when it finds a word,
    // which is why its result can be ignored.
    Rgb c = hueColour(base, 0.55, 0.7);
    buttonColour(base, c);
    const double r = std::min(w, h) * 0.3;
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    // The gradient runs in surface coordinates, not from 0 to h, so it has to start at y for a
    // button that lies further down in an atlas. The top is lightened and capped at 1, the bottom
    // darkened.
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(shine, 0, std::min(1.0, c.r * 1.35), std::min(1.0, c.g * 1.35),
                                     std::min(1.0, c.b * 1.35));
    cairo_pattern_add_color_stop_rgb(shine, 1, c.r * 0.75, c.g * 0.75, c.b * 0.75);
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    // The context holds its own reference after cairo_set_source, so this drops only the local
    // one.
    cairo_pattern_destroy(shine);
    cairo_set_source_rgb(cr, c.r * 0.45, c.g * 0.45, c.b * 0.45);
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 24.0));
    cairo_stroke(cr);
    // No name on a button: nine-slicing would stretch it across the caption.
}

// A quiet shape: a translucent fill of the name's hue and a light outline.
void paintQuiet(cairo_t* cr, double x, double y, int w, int h, const std::string& path, double alpha, double radius) {
    // The hue comes from the name in lower case, so the letter case of a path does not change it.
    // The alpha applies to the fill alone; the outline and the name keep their own faint white.
    const Rgb c = hueColour(lowerOf(baseName(path)), 0.35, 0.32);
    const double line = std::max(1.0, std::min(2.0, std::min(w, h) / 20.0));
    roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, radius);
    setRgb(cr, c, alpha);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    cornerName(cr, x, y, w, h, path, false);
}

void paintDisc(cairo_t* cr, double x, double y, int w, int h, const Rgb& c, bool dashed) {
    // The radius is based on the shorter side, so a picture that is not square gets a centred
    // circle, not an ellipse. One pixel is left for the outline.
    const double r = std::min(w, h) / 2.0 - 1;
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setRgb(cr, c);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, c.r * 0.5, c.g * 0.5, c.b * 0.5);
    cairo_set_line_width(cr, std::max(1.0, r / 10));
    cairo_stroke(cr);
    if (dashed && r > 6) {
        // A single dash length is used for both marks and gaps. The ring at 0.8 r is about 5.03 r
        // long and each pair takes 0.7 r, which gives roughly seven white marks like those of a
        // casino chip.
        const double dash = r * 0.35;
        cairo_set_dash(cr, &dash, 1, 0);
        cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        // The dash is part of the drawing state, so it is cleared here; otherwise later strokes in
        // the same picture would be broken up as well.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

void paintAvatar(cairo_t* cr, double x, double y, int w, int h) {
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.12);
    cairo_set_source_rgb(cr, 0.55, 0.62, 0.72);
    cairo_fill(cr);
    cairo_save(cr);
    // The fill above used up the path, so the shape is built again for the clip, which cuts the
    // shoulders off at the rounded frame.
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.12);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.88, 0.9, 0.94);
    cairo_arc(cr, x + w / 2.0, y + h * 0.4, std::min(w, h) * 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    // A unit circle under a scale becomes the ellipse of the shoulders. Centred at 1.02 h with a
    // radius of 0.36 h, it reaches up to 0.66 h, just below the head, which ends at 0.6 h in a
    // square picture. The transform is undone before the fill; the path keeps its place.
    cairo_translate(cr, x + w / 2.0, y + h * 1.02);
    cairo_scale(cr, w * 0.36, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Result pictures whose meaning is their name: the word, large, on a ribbon.
// The two-card 8 and 9 badges serve every table of that family, so they read
// as the hand alone, not as one game's name.
bool resultWord(const std::string& base, std::string& word) {
    // Keys are complete file names in lower case with their extension, so "win.png" matches and
    // "btn_win.png" does not. When nothing matches, word stays as it was.
    static const std::map<std::string, std::string> words = {
        {"lose.png", "LOSE"}, {"win.png", "WIN"}, {"vevi8.png", "8"}, {"vevi9.png", "9"},
        {"thua.png", "LOSE"}, {"thang.png", "WIN"},
    };
    const auto it = words.find(base);
    if (it == words.end()) return false;
    word = it->second;
    return true;
}

void paintWordBadge(cairo_t* cr, double x, double y, int w, int h, const std::string& word) {
    // The colour follows the word itself: "LOSE" gets a grey ribbon and everything else, the
    // numbers included, a red one.
    const bool lose = word == "LOSE";
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, h * 0.3);
    if (lose) cairo_set_source_rgba(cr, 0.25, 0.25, 0.3, 0.9);
    else cairo_set_source_rgba(cr, 0.75, 0.1, 0.15, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1.0, 0.9, 0.4);
    textAt(cr, word, x + w / 2.0, y + h / 2.0, h * 0.55, w * 0.85, true);
}


// Pictures whose meaning is their face: a close cross, the quiz's true and
// false keys, on and off states, ticks and empty check boxes.
enum class Face { NONE, CLOSE, YES, NO, ON, OFF, TICK, BOX, BOX_TICKED };

bool endsWith(const std::string& text, const std::string& end) {
    // The length test must come first, since the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Takes the whole path in lower case, because the two quiz keys are known only with their folder.
// The order matters: the exact names and boxes come before the general "_on" and "_off" endings.
Face faceOf(const std::string& lowerPath) {
    const std::string base = baseName(lowerPath);
    const std::string stem = stemOf(base);
    if (stem == "close" || stem == "btn_close" || stem == "btnclose") return Face::CLOSE;
    if (lowerPath.find("mathquiz/btn_v.") != std::string::npos) return Face::YES;
    if (lowerPath.find("mathquiz/btn_x.") != std::string::npos) return Face::NO;
    // Boxes are tested before the state endings, so "checkbox_on" becomes a ticked box and
    // "checkbox_off" an empty one instead of a lit or dim plate.
    const bool box = stem.find("checkbox") != std::string::npos || stem == "cb_not" || stem == "tick_bg";
    if (box) return endsWith(stem, "_on") ? Face::BOX_TICKED : Face::BOX;
    if (stem == "cb_ok" || stem == "tick_ic" || stem == "ic_check" || stem == "tick") return Face::TICK;
    if (endsWith(stem, "_on")) return Face::ON;
    if (endsWith(stem, "_off")) return Face::OFF;
    return Face::NONE;
}

// Adds three points as fractions of the given box and paints nothing; strokeMark must follow. The
// mark stays between 0.2 and 0.8 across, which leaves room for its thick round ends.
void tickPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w * 0.2, y + h * 0.52);
    cairo_line_to(cr, x + w * 0.42, y + h * 0.74);
    cairo_line_to(cr, x + w * 0.8, y + h * 0.28);
}

void crossPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + w * 0.3, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.7);
    cairo_move_to(cr, x + w * 0.7, y + h * 0.3);
    cairo_line_to(cr, x + w * 0.3, y + h * 0.7);
}

// Strokes and clears whatever path is current. The round caps and joins stay set afterwards, until
// paintPicture restores the state.
void strokeMark(cairo_t* cr, double width, double r, double g, double b) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void paintFace(cairo_t* cr, double x, double y, int w, int h, Face face) {
    // Marks are laid out on the shorter side so they keep their shape: in a picture of 100 x 60
    // the square has side 60 and starts 20 pixels from the left.
    const double side = std::min(w, h);
    // The mark sits in a square centred on the picture.
    const double sx = x + (w - side) / 2.0, sy = y + (h - side) / 2.0;
    const double line = std::max(2.0, side / 9.0);
    switch (face) {
        case Face::CLOSE:
            cairo_arc(cr, x + w / 2.0, y + h / 2.0, side / 2.0 - 1, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.55, 0.12, 0.12, 0.95);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, std::max(1.0, side / 20.0));
            cairo_stroke(cr);
            crossPath(cr, sx, sy, side, side);
            strokeMark(cr, line, 1, 1, 1);
            break;
        case Face::YES:
        case Face::NO: {
            const bool yes = face == Face::YES;
            roundedRect(cr, x + 1, y + 1, w - 2, h - 2, side * 0.25);
            if (yes) cairo_set_source_rgb(cr, 0.16, 0.6, 0.25);
            else cairo_set_source_rgb(cr, 0.75, 0.16, 0.16);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_line_width(cr, std::max(1.0, side / 24.0));
            cairo_stroke(cr);
            if (yes) tickPath(cr, sx, sy, side, side);
            else crossPath(cr, sx, sy, side, side);
            strokeMark(cr, line * 1.2, 1, 1, 1);
            // The word is centred at 0.88 of the height; in a square picture the tick ends at 0.74
            // and the cross at 0.7, so they stay above it.
            textAt(cr, yes ? "TRUE" : "FALSE", x + w / 2.0, y + h * 0.88, std::max(6.0, h * 0.12), w - 8, true);
            break;
        }
        case Face::ON:
        case Face::OFF: {
            const bool on = face == Face::ON;
            // These states carry no mark. Only the fill and the strength of the rim tell them
            // apart: amber and bright for on, grey and dim for off.
            roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(8.0, side * 0.3));
            if (on) cairo_set_source_rgba(cr, 0.95, 0.72, 0.2, 0.95);
            else cairo_set_source_rgba(cr, 0.3, 0.3, 0.34, 0.75);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 1, 1, on ? 0.9 : 0.35);
            cairo_set_line_width(cr, std::max(1.0, side / 20.0));
            cairo_stroke(cr);
            break;
        }
        case Face::TICK:
            tickPath(cr, sx, sy, side, side);
            strokeMark(cr, line * 1.3, 0.15, 0.75, 0.3);
            break;
        case Face::BOX:
        case Face::BOX_TICKED:
            // The box covers 0.12 to 0.88 of the square, so the tick, which keeps to 0.2 to 0.8
            // across, falls inside it.
            roundedRect(cr, sx + side * 0.12, sy + side * 0.12, side * 0.76, side * 0.76, side * 0.12);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
            cairo_set_line_width(cr, std::max(1.0, side / 16.0));
            cairo_stroke(cr);
            if (face == Face::BOX_TICKED) {
                tickPath(cr, sx, sy, side, side);
                strokeMark(cr, line * 1.2, 0.12, 0.6, 0.25);
            }
            break;
        case Face::NONE:
            break;
    }
}

// --- The slot machine's symbols, the Bau Cua board, dice and chips ---

// The number a file is named by ("7.png" -> 7); -1 otherwise.
int numberedFile(const std::string& base) {
    // The number must be followed at once by the dot, so "7a.png" and "a7.png" give -1. A number
    // of five digits also fails, because leadingNumber stops after four and the next character is
    // not a dot.
    size_t pos = 0;
    const int n = leadingNumber(base, pos);
    return n >= 0 && pos < base.size() && base[pos] == '.' ? n : -1;
}

// Symbols count from 0 to 12. The order must stay in step with the colour table in
// paintSlotSymbol, which uses the same index.
const char* slotSymbolName(int n) {
    static const char* names[] = {"CHERRY", "LEMON", "ORANGE", "PLUM",  "GRAPE", "MELON",  "BELL",
                                  "BAR",    "STAR",  "SEVEN",  "GEM",   "WILD",  "SCATTER"};
    return n >= 0 && n <= 12 ? names[n] : "?";
}

void paintSlotSymbol(cairo_t* cr, double x, double y, int w, int h, int n) {
    static const Rgb colours[] = {{0.75, 0.1, 0.2},  {0.85, 0.75, 0.1}, {0.9, 0.5, 0.1},  {0.45, 0.2, 0.55},
                                  {0.35, 0.15, 0.6}, {0.2, 0.6, 0.25},  {0.8, 0.6, 0.15}, {0.3, 0.3, 0.35},
                                  {0.15, 0.45, 0.8}, {0.8, 0.15, 0.15}, {0.1, 0.6, 0.65}, {0.95, 0.8, 0.2},
                                  {0.85, 0.25, 0.7}};
    // A number outside the table, such as the -1 of a file without a number, gets a grey frame
    // instead of reading past the array.
    const Rgb c = n >= 0 && n <= 12 ? colours[n] : Rgb{0.5, 0.5, 0.5};
    const double pad = std::min(w, h) * 0.06;
    roundedRect(cr, x + pad, y + pad, w - 2 * pad, h - 2 * pad, std::min(w, h) * 0.16);
    setRgb(cr, kPaper);
    cairo_fill_preserve(cr);
    setRgb(cr, c);
    cairo_set_line_width(cr, std::max(2.0, std::min(w, h) / 22.0));
    cairo_stroke(cr);
    // WILD and SCATTER show their name on a coloured band and no number, so they stand out from
    // the ordinary symbols, which have a large number with the name beneath.
    const bool special = n == 11 || n == 12;
    if (special) {
        roundedRect(cr, x + pad * 2.5, y + h * 0.3, w - 5 * pad, h * 0.4, h * 0.08);
        setRgb(cr, c);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        textAt(cr, slotSymbolName(n), x + w / 2.0, y + h / 2.0, h * 0.2, w - 7 * pad, true);
    } else {
        setRgb(cr, c);
        textAt(cr, std::to_string(n), x + w / 2.0, y + h * 0.42, h * 0.42, w * 0.7, true);
        textAt(cr, slotSymbolName(n), x + w / 2.0, y + h * 0.78, h * 0.15, w - 4 * pad, true);
    }
}

// Faces count from 1 to 6, hence the minus one. The colours in baucuaColour are indexed in the
// same way, so both tables must keep one order.
const char* baucuaAnimal(int face) {
    static const char* names[] = {"DEER", "GOURD", "ROOSTER", "FISH", "CRAB", "SHRIMP"};
    return face >= 1 && face <= 6 ? names[face - 1] : "?";
}

Rgb baucuaColour(int face) {
    static const Rgb colours[] = {{0.62, 0.42, 0.18}, {0.3, 0.6, 0.2},  {0.8, 0.2, 0.15},
                                  {0.15, 0.45, 0.75}, {0.85, 0.4, 0.1}, {0.8, 0.3, 0.5}};
    return face >= 1 && face <= 6 ? colours[face - 1] : Rgb{0.5, 0.5, 0.5};
}

// The 21 gates in board space (y up from the board's lower-left corner), as
// the table screen lays them out on a 1280 x 720 window.
struct GateBox {
    double cx, cy, w, h;
    int a, b;  // the faces: b 0 for a single face
};

// Builds the gates in screen order: ids gives the gate number at each position, and the position
// alone decides size and place. Numbers 1 to 6 are single faces, 7 to 21 the 15 pairs of different
// faces.
std::vector<GateBox> baucuaGates() {
    const double W = 1280, H = 720;
    static const int ids[] = {4, 1, 2, 5, 6, 3, 13, 8, 15, 17, 14, 20, 10, 16, 9, 7, 21, 18, 19, 11, 12};
    std::vector<GateBox> out;
    for (int i = 0; i < 21; ++i) {
        GateBox g{};
        const int id = ids[i];
        if (id <= 6) {
            g.a = id;
        } else {
            // Counts the pairs in order until it reaches the id: 7 is 1-2, 11 is 1-6, 12 is 2-3,
            // so 13 gives 2-4 and 21 gives 5-6. b stays 0 for the singles, which the painter uses
            // to tell them apart.
            int k = 7;
            for (int p = 1; p <= 6; ++p)
                for (int q = p + 1; q <= 6; ++q, ++k)
                    if (k == id) g.a = p, g.b = q;
        }
        if (i < 6) {
            // Two rows of three single gates. The steps are 15 less than the box size, so
            // neighbours overlap slightly: the columns are centred at 268.8, 472.8 and 676.8, the
            // rows at 367.2 and 151.2.
            g.w = 219, g.h = 231;
            g.cx = 0.21 * W + (g.w - 15) * (i % 3);
            g.cy = 0.51 * H - (g.h - 15) * (i / 3);
        } else if (i < 14) {
            // Eight pairs in two columns of four beside the singles, centred at 85.76 and 864
            // across. Positions 6 to 9 fill the left column and 10 to 13 the right, each from the
            // top down.
            g.w = 150, g.h = 130;
            g.cx = (i < 10 ? 0.067 : 0.675) * W;
            g.cy = 0.59 * H - (g.h - 16) * ((i - 6) % 4);
        } else if (i < 18) {
            // Four upright pairs over the vertical seams. The first is centred at 371.2, close to
            // the 370.8 midway between the first two single columns, and at the height of their
            // upper row.
            g.w = 70, g.h = 120;
            g.cx = 0.29 * W + 0.16 * W * ((i - 14) % 2);
            g.cy = 0.51 * H - 0.3 * H * ((i - 14) / 2);
        } else {
            // Three flat pairs over the horizontal seam: 0.36 of 720 is 259.2, exactly midway
            // between the two single rows.
            g.w = 140, g.h = 60;
            g.cx = 0.2 * W + 0.166 * W * (i - 18);
            g.cy = 0.36 * H;
        }
        out.push_back(g);
    }
    return out;
}

void paintBauCuaBoard(cairo_t* cr, double x, double y, int w, int h) {
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, 24);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.75, 0.6, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gates are in fixed pixels and are not scaled to w and h. Their boxes reach 939 across
    // and about 490 up, so a smaller board would lose its outer gates to the clip.
    const std::vector<GateBox> gates = baucuaGates();
    // Singles first, the pairs over their seams.
    for (int pass = 0; pass < 2; ++pass)
        for (const GateBox& g : gates) {
            if ((g.b == 0) != (pass == 0)) continue;
            // Turns a centre measured upward from the lower edge into a top-left corner measured
            // downward. In a board 500 high, a gate with cy 367.2 and height 231 starts at 500 -
            // 367.2 - 115.5 = 17.3.
            const double gx = x + g.cx - g.w / 2, gy = y + h - g.cy - g.h / 2;
            const double inset = g.b == 0 ? 9 : 3;
            roundedRect(cr, gx + inset, gy + inset, g.w - 2 * inset, g.h - 2 * inset, 10);
            if (g.b == 0) {
                const Rgb c = baucuaColour(g.a);
                // Mixes four fifths of a cream tone with one fifth of the face's colour, so the
                // dark name stays readable on it.
                cairo_set_source_rgb(cr, 0.95 * 0.8 + c.r * 0.2, 0.93 * 0.8 + c.g * 0.2, 0.86 * 0.8 + c.b * 0.2);
                cairo_fill_preserve(cr);
                setRgb(cr, c);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                setRgb(cr, c);
                textAt(cr, baucuaAnimal(g.a), gx + g.w / 2, gy + g.h * 0.42, 30, g.w - 40, true);
                textAt(cr, std::to_string(g.a), gx + g.w / 2, gy + g.h * 0.66, 24, g.w, true);
                continue;
            }
            cairo_set_source_rgb(cr, 0.16, 0.2, 0.28);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.85, 0.75, 0.4);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            const std::string pair = std::to_string(g.a) + "-" + std::to_string(g.b);
            const bool tall = g.h > g.w;
            const double size = g.w < 100 ? 12 : 16;
            cairo_set_source_rgb(cr, 1, 0.95, 0.8);
            // Upright gates and the large side gates have room for three lines: two names and the
            // pair's numbers. The flat ones, 60 high, join the names with a plus on one line and
            // use a smaller font.
            if (tall || g.h >= 100) {
                textAt(cr, baucuaAnimal(g.a), gx + g.w / 2, gy + g.h * 0.3, size, g.w - 8, true);
                textAt(cr, baucuaAnimal(g.b), gx + g.w / 2, gy + g.h * 0.52, size, g.w - 8, true);
                cairo_set_source_rgb(cr, 1, 0.82, 0.3);
                textAt(cr, pair, gx + g.w / 2, gy + g.h * 0.76, size, g.w - 8, true);
            } else {
                textAt(cr, std::string(baucuaAnimal(g.a)) + "+" + baucuaAnimal(g.b), gx + g.w / 2, gy + g.h * 0.38,
                       size * 0.85, g.w - 10, true);
                cairo_set_source_rgb(cr, 1, 0.82, 0.3);
                textAt(cr, pair, gx + g.w / 2, gy + g.h * 0.72, size * 0.85, g.w - 10, true);
            }
        }
}

// A gate's flash: a bright rim and a light wash.
void paintHighlight(cairo_t* cr, double x, double y, int w, int h) {
    const double line = std::max(3.0, std::min(w, h) / 14.0);
    roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, 10);
    cairo_set_source_rgba(cr, 1, 0.95, 0.4, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.1, 1);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Paints the blank body only. The face is a separate picture, made by paintDieFace on clear
// ground.
void paintDie(cairo_t* cr, double x, double y, int w, int h) {
    roundedRect(cr, x + 2, y + 2, w - 4, h - 4, std::min(w, h) * 0.18);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    cairo_set_line_width(cr, std::max(1.5, std::min(w, h) / 30.0));
    cairo_stroke(cr);
}

// A die's face: the animal's name and number in the upper part, so the die
// on top of the pile still reads where the two below cover its lower half.
void paintDieFace(cairo_t* cr, double x, double y, int w, int h, int face) {
    const Rgb c = baucuaColour(face);
    // The band runs from 0.07 to 0.53 of the height and holds the name and number in white. The
    // larger number at 0.74 repeats it below for a die that is not covered.
    roundedRect(cr, x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.46, h * 0.08);
    setRgb(cr, c);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    textAt(cr, baucuaAnimal(face), x + w / 2.0, y + h * 0.2, h * 0.17, w * 0.78, true);
    textAt(cr, std::to_string(face), x + w / 2.0, y + h * 0.4, h * 0.18, w * 0.78, true);
    setRgb(cr, c);
    textAt(cr, std::to_string(face), x + w / 2.0, y + h * 0.74, h * 0.3, w * 0.78, true);
}

void paintHistoryFace(cairo_t* cr, double x, double y, int w, int h, int face) {
    const Rgb c = baucuaColour(face);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.2);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
    cairo_fill_preserve(cr);
    setRgb(cr, c);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    setRgb(cr, c);
    textAt(cr, std::to_string(face), x + w / 2.0, y + h * 0.4, h * 0.5, w * 0.8, true);
    // Names are cut to four letters to fit the small picture, so "ROOSTER" reads "ROOS". Shorter
    // texts, the "?" included, pass unchanged.
    textAt(cr, std::string(baucuaAnimal(face)).substr(0, 4), x + w / 2.0, y + h * 0.8, h * 0.22, w * 0.9, true);
}

// "img/chip/<type>.png": a chip showing its value (type 15: all the money).
bool chipValueText(const std::string& lowerPath, std::string& text) {
    // Needs a path in lower case. The files count from 1, so "img/chip/3.png" gives "1K" and 15
    // gives "ALL"; any other number returns false and leaves text untouched, and the picture goes
    // on to the later tests.
    if (lowerPath.find("img/chip/") == std::string::npos) return false;
    const int n = numberedFile(baseName(lowerPath));
    static const char* values[] = {"100", "500", "1K",   "5K",   "10K",  "50K",  "100K", "500K",
                                   "1M",  "5M",  "10M",  "50M",  "100M", "500M", "ALL"};
    if (n < 1 || n > 15) return false;
    text = values[n - 1];
    return true;
}
}  // namespace

// Ranks run from 1 for the ace to 13 for the king. Anything outside gives an empty string, which
// textAt draws as nothing.
std::string rankText(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return rank >= 2 && rank <= 10 ? std::to_string(rank) : std::string();
    }
}

bool isRedSuit(char suit) { return suit == 'h' || suit == 'd'; }

// Reads a card part from the path alone, ignoring case. The special names are tested first, then
// the folders of numbered faces, then the general "card_" forms. A name that fits none leaves the
// kind at NONE, which sends paintPicture on to its other tests.
CardPart cardPartOf(const std::string& path) {
    CardPart part;
    const std::string lower = lowerOf(path);
    const std::string base = baseName(lower);
    const std::string stem = stemOf(base);
    // Looks at the whole path, not just the file name, so the words may come from a folder. It
    // stands first so that a border named "card_..." does not reach the parsers below.
    if (lower.find("border") != std::string::npos && lower.find("card") != std::string::npos) {
        part.kind = CardPart::BORDER;
        part.suit = lower.find("green") != std::string::npos ? 'g' : 0;
        return part;
    }
    if (stem.rfind("card_back", 0) == 0) {
        part.kind = CardPart::BACK;
        return part;
    }
    if (stem == "card_bg") {
        part.kind = CardPart::BACKGROUND;
        return part;
    }
    if (stem == "card_joker") {
        part.kind = CardPart::JOKER;
        return part;
    }
    if (stem == "card_joker_text") {
        part.kind = CardPart::JOKER_TEXT;
        return part;
    }
    // "<n><suit>" faces (the stand-alone faces, the chat's mini cards) and figures.
    const bool standAlone = lower.find("img/card/a_") != std::string::npos;
    const bool figure = lower.find("card_vevi/") != std::string::npos;
    const bool mini = lower.find("mini_card/") != std::string::npos;
    if (standAlone || figure || mini) {
        // Stand-alone names have "a_" before the number. For "img/card/a_10co.png" reading starts
        // at 2, gives 10 and leaves "co", so the result is the ten of hearts.
        size_t pos = standAlone ? 2 : 0;
        const int n = leadingNumber(stem, pos);
        // The min keeps substr within range when the stem is shorter than pos, since a start
        // beyond the end would throw.
        const char suit = suitOfWord(stem.substr(std::min(pos, stem.size())));
        if (n >= 1 && n <= 13 && suit) {
            part.kind = figure ? CardPart::COURT : CardPart::FACE;
            part.rank = n;
            part.suit = suit;
        }
        return part;
    }
    if (stem.rfind("card_", 0) != 0) return part;
    const std::string rest = stem.substr(5);
    size_t pos = 0;
    const int n = leadingNumber(rest, pos);
    if (n >= 0) {
        if (pos == rest.size()) {
            // The jackpot's cards name a number only: faces of spades.
            if (lower.find("jackpot") != std::string::npos) {
                part.kind = CardPart::FACE;
                // Maps any number onto 1 to 13: 0 becomes the ace, 12 the king, and 13 starts
                // again at the ace.
                part.rank = n % 13 + 1;
                part.suit = 's';
            } else if (n >= 1 && n <= 13) {
                part.kind = CardPart::RANK;
                part.rank = n;
            }
        } else if (rest[pos] == '_' && n >= 1 && n <= 13) {
            // A number, an underscore and a suit name a figure: "card_12_co" gives the queen of
            // hearts. An unknown suit word leaves the kind at NONE.
            const char suit = suitOfWord(rest.substr(pos + 1));
            if (suit) {
                part.kind = CardPart::COURT;
                part.rank = n;
                part.suit = suit;
            }
        }
        return part;
    }
    // "_small" has six characters, and the size test demands something before it. "card_co_small"
    // therefore leaves "co" and becomes a small heart, while "card_co" is the normal one.
    const bool small = rest.size() > 6 && rest.compare(rest.size() - 6, 6, "_small") == 0;
    const char suit = suitOfWord(small ? rest.substr(0, rest.size() - 6) : rest);
    if (suit) {
        part.kind = small ? CardPart::SMALL_SUIT : CardPart::SUIT;
        part.suit = suit;
    }
    return part;
}

void paintPicture(cairo_t* cr, double x, double y, int w, int h, const std::string& path, const std::string& kind,
                  const PaintStyle& style, const std::string& caption) {
    // The save and the clip keep each picture within its rectangle, so a frame in an atlas cannot
    // run into its neighbour. The restore at the end also resets the dash, cap and line settings
    // that the helpers change.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const std::string base = lowerOf(baseName(path));
    // Names go before most kinds: a card part is painted as such whatever kind was passed, and a
    // "btn_close" gets its cross even when the kind is "button". Moving a test up or down in the
    // chain can change existing pictures.
    const CardPart part = cardPartOf(path);
    std::string word;
    if (style.fullLabels) {
        paintFullLabel(cr, x, y, w, h, baseName(path));
    } else if (part.kind != CardPart::NONE) {
        paintCardPart(cr, part, x, y, w, h);
    } else if (kind == "slot-symbol") {
        paintSlotSymbol(cr, x, y, w, h, numberedFile(base));
    } else if (kind == "baucua-board") {
        paintBauCuaBoard(cr, x, y, w, h);
    } else if (kind == "highlight") {
        paintHighlight(cr, x, y, w, h);
    } else if (kind == "baucua-die") {
        paintDie(cr, x, y, w, h);
    } else if (kind == "baucua-face") {
        paintDieFace(cr, x, y, w, h, numberedFile(base));
    } else if (kind == "baucua-history") {
        paintHistoryFace(cr, x, y, w, h, numberedFile(base));
    } else if (chipValueText(lowerOf(path), word)) {
        paintDisc(cr, x, y, w, h, hueColour(base, 0.6, 0.8), true);
        cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
        textAt(cr, word, x + w / 2.0, y + h / 2.0, h * 0.28, w * 0.62, true);
    } else if (const Face face = faceOf(lowerOf(path)); face != Face::NONE) {
        paintFace(cr, x, y, w, h, face);
    } else if (resultWord(base, word)) {
        paintWordBadge(cr, x, y, w, h, word);
    } else if (!caption.empty() && kind == "title") {
        // A title picture: the text alone, light with a dark rim.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Stamps the text nine times in dark at offsets of 1.5 pixels, then once in light
                // on top, which leaves a rim. The font size follows the height, and the width
                // limit squeezes long captions.
                cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
                textAt(cr, caption, x + w / 2.0 + dx * 1.5, y + h / 2.0 + dy * 1.5, h * 0.75, w - 8, true);
            }
        cairo_set_source_rgb(cr, 1, 0.95, 0.75);
        textAt(cr, caption, x + w / 2.0, y + h / 2.0, h * 0.75, w - 8, true);
    } else if (kind == "button" || kind == "tile") {
        paintButton(cr, x, y, w, h, path);
        if (!caption.empty()) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            textAt(cr, caption, x + w / 2.0, y + h / 2.0, std::min(h * 0.4, 28.0), w - 12, true);
        }
    } else if (kind == "avatar") {
        paintAvatar(cr, x, y, w, h);
    } else if (kind == "chip" || kind == "ball") {
        // Chips and balls share the disc and the colour rule; only a chip gets the white marks on
        // its edge.
        paintDisc(cr, x, y, w, h, hueColour(base, 0.6, 0.8), kind == "chip");
    } else if (kind == "icon" || kind == "sign" || kind == "tick") {
        paintDisc(cr, x, y, w, h, hueColour(base, 0.45, 0.55), false);
        // The name's box is moved inward and narrowed to 0.7 of the width, because the corner of
        // the rectangle lies outside the disc.
        cornerName(cr, x + w * 0.15, y + h * 0.3, static_cast<int>(w * 0.7), h, path, false);
    } else if (kind == "background") {
        // Backgrounds are see-through, so a misjudged one never buries what lies under it.
        paintQuiet(cr, x, y, w, h, path, 0.55, 0);
        if (!caption.empty()) {
            // A quiet title (the loading screen's, the quiz splash's): faint, above the middle.
            cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
            textAt(cr, caption, x + w / 2.0, y + h * 0.4, std::min(h * 0.1, 72.0), w * 0.6, true);
        }
    } else if (kind == "mid-panel") {
        const double line = std::max(1.0, std::min(2.0, std::min(w, h) / 20.0));
        roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::min(8.0, std::min(w, h) * 0.2));
        // At 0.94 this is nearly opaque, unlike the quiet shapes, so a panel of this kind covers
        // what lies behind it. No name is drawn on it.
        cairo_set_source_rgba(cr, 0.6, 0.62, 0.7, 0.94);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else if (kind == "frame") {
        // Only the outline is stroked and the middle stays clear, so whatever the frame surrounds
        // remains visible.
        const double line = std::max(2.0, std::min(w, h) / 18.0);
        roundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::min(w, h) * 0.15);
        cairo_set_source_rgba(cr, 1.0, 0.8, 0.25, 0.9);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        // An unknown kind ends here, so a new kind still yields a picture. The corner radius is a
        // fifth of the shorter side, at most 8.
        paintQuiet(cr, x, y, w, h, path, 0.6, std::min(8.0, std::min(w, h) * 0.2));
    }
    cairo_restore(cr);
}

}  // namespace placeholder
