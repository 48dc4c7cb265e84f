/*
 * Translates chat codes to emoticon and item numbers, and those numbers to the paths of their
 * pictures, animations and sounds. Both lookups from a code go through the builders of the codes,
 * so the two directions cannot drift apart. Numbers out of range give an empty string. A separate
 * function picks the small picture and the text of a card from its code and the game.
 */
#include "table/rules/EmoteCodes.h"

namespace {

// The index is the item number used in the "*f" codes and must stay in step with the sounds below:
// "*f3" is the beer in both. Reordering one list would change what an existing code shows.
const char* const kItemWords[EmoteCodes::kItemCount] = {"bomb", "kiss", "rose", "beer", "water", "hand"};
// The hand has no landing sound of its own and lands with the rose's.
const char* const kItemSounds[EmoteCodes::kItemCount] = {"sounds/action/bom.mp3",   "sounds/action/kiss.mp3",
                                                         "sounds/action/rose.mp3",  "sounds/action/beer.mp3",
                                                         "sounds/action/water.mp3", "sounds/action/rose.mp3"};

// Emoticons count from 1 and items from 0, which is why a failed lookup returns 0 for the former
// and -1 for the latter.
bool validEmoticon(int n) { return n >= 1 && n <= EmoteCodes::kEmoticonCount; }
bool validItem(int n) { return n >= 0 && n < EmoteCodes::kItemCount; }

const char* const kMiniCardDir = "img/chathistory/mini_card/";

}  // namespace

int EmoteCodes::emoticonNumber(const std::string& code) {
    // Whole codes are compared, so "*e1" matches 1 while "*e01" or a code with text after it finds
    // nothing.
    for (int n = 1; n <= kEmoticonCount; ++n)
        if (code == emoticonCode(n)) return n;
    return 0;
}

int EmoteCodes::itemNumber(const std::string& code) {
    for (int n = 0; n < kItemCount; ++n)
        if (code == itemCode(n)) return n;
    return -1;
}

std::string EmoteCodes::emoticonCode(int n) { return validEmoticon(n) ? "*e" + std::to_string(n) : ""; }
std::string EmoteCodes::itemCode(int n) { return validItem(n) ? "*f" + std::to_string(n) : ""; }

std::string EmoteCodes::emoticonSkeleton(int n) {
    return validEmoticon(n) ? "animation/emoticon/" + std::to_string(n) + "/skeleton.json" : "";
}
std::string EmoteCodes::emoticonAtlas(int n) {
    return validEmoticon(n) ? "animation/emoticon/" + std::to_string(n) + "/skeleton.atlas" : "";
}
std::string EmoteCodes::emoticonPicture(int n) {
    return validEmoticon(n) ? "img/game/quickchat/smiley/" + std::to_string(n) + ".png" : "";
}

std::string EmoteCodes::itemWord(int n) { return validItem(n) ? kItemWords[n] : ""; }
std::string EmoteCodes::itemIcon(int n) {
    return validItem(n) ? std::string("img/game/info_user/ic_") + kItemWords[n] + ".png" : "";
}
std::string EmoteCodes::itemFlyingPicture(int n) {
    // The beer flies with a picture of its own; the other items fly as their icon.
    if (n == 3) return "img/game/info_user/ic_beer2.png";
    return itemIcon(n);
}
std::string EmoteCodes::itemLandingSkeleton(int n) {
    return validItem(n) ? std::string("animation/nemnhau/") + kItemWords[n] + ".json" : "";
}
std::string EmoteCodes::itemLandingAtlas(int n) {
    return validItem(n) ? std::string("animation/nemnhau/") + kItemWords[n] + ".atlas" : "";
}
std::string EmoteCodes::itemLandingSound(int n) { return validItem(n) ? kItemSounds[n] : ""; }

EmoteCodes::MiniCard EmoteCodes::miniCard(int code, int gameId) {
    // Tested before the range check, which would otherwise turn these two codes into the card
    // back. Both early results carry an empty text.
    if (code == 0 || code == -1) return {std::string(kMiniCardDir) + "2co.png", ""};
    if (code < 1 || code > 52) return {std::string(kMiniCardDir) + "card_back.png", ""};
    static const char* const kTepFirst[4] = {"tep", "ro", "co", "bich"};
    static const char* const kBichFirst[4] = {"bich", "tep", "ro", "co"};
    const int suit = (code - 1) / 13;
    // These are the two ids that CardCodes::conventionFor treats as ace low, so the ranks here
    // agree with the decoded cards.
    const bool aceLow = gameId == 8802 || gameId == 1004;
    const int rank = (code - 1) % 13 + (aceLow ? 1 : 2);
    // Game 1001 takes the suit order of the ace-low games but keeps ranks from 2. Code 27 has suit
    // index 2: it is "2co" in game 1001, "1co" in game 8802 and "2ro" in a game outside these
    // three.
    const bool tepFirst = aceLow || gameId == 1001;
    const std::string name = std::to_string(rank) + (tepFirst ? kTepFirst : kBichFirst)[suit];
    return {std::string(kMiniCardDir) + name + ".png",
            std::to_string(rank) + " " + (tepFirst ? kTepFirst : kBichFirst)[suit]};
}
