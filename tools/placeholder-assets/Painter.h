#pragma once
// Draws one placeholder picture into a cairo context: card parts as cards
// (ranks, suit symbols in the suit's colour, faces, backs), buttons as
// buttons, backgrounds, bars, panels and plates as quiet shapes, and
// anything else as a quiet tile. The picture's file name shows only as small
// faint text in its corner, unless full labels are asked for (debugging).

#include <cairo.h>

#include <string>

namespace placeholder {

struct PaintStyle {
    // The old look: every picture a bold tile naming its file and size.
    bool fullLabels = false;
};

// The card part a file name stands for, if any.
struct CardPart {
    enum Kind { NONE, BACKGROUND, BACK, RANK, SUIT, SMALL_SUIT, COURT, FACE, JOKER, JOKER_TEXT, BORDER };
    Kind kind = NONE;
    int rank = 0;      // 1..13 (ace..king) for RANK, COURT and FACE
    char suit = 0;     // 's', 'c', 'd', 'h' for SUIT, SMALL_SUIT, COURT and FACE
};

// path: the picture's path (or an atlas frame's name); kind: the size table's kind.
CardPart cardPartOf(const std::string& path);
// "A", "2".."10", "J", "Q", "K"; "" outside 1..13.
std::string rankText(int rank);
bool isRedSuit(char suit);

// Paints the picture of path into the box (x, y, w, h) of cr; a caption is
// a text the picture itself shows (a game's name on its title picture).
void paintPicture(cairo_t* cr, double x, double y, int w, int h, const std::string& path, const std::string& kind,
                  const PaintStyle& style, const std::string& caption = std::string());

}  // namespace placeholder
