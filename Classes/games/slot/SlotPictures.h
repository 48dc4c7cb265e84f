#pragma once
// The slot machine's symbol pictures, looked up once per screen: a reel
// block and the result bar set dozens of symbols a spin, and each lookup by
// name walks the search paths. The answer is the picture's full path, or the
// empty text when there is no such picture (a sprite given it shows nothing,
// as it would for the missing name). A new screen starts a fresh table, so
// pictures that arrived in between are found.

#include <string>

class SlotPictures {
public:
    // Kept in the table: valid until the next reset (an odd symbol number's
    // answer, not kept, until the next lookup).
    static const std::string& symbolPicture(int gameId, int symbol);
    static void reset();
    // Lookups that went to the search paths since the last reset.
    static int lookups();
};
