#pragma once
// The emote and thrown-item codes a table chat message may carry, and the
// small card pictures of the chat log. Only the known codes select anything:
// an unknown code gives 0 or -1, and every asset name comes from the tables
// here, never from a player's text. No engine.

#include <string>

class EmoteCodes {
public:
    static constexpr int kEmoticonCount = 12;
    static constexpr int kItemCount = 6;

    // n for exactly "*e1" ... "*e12"; 0 for anything else.
    static int emoticonNumber(const std::string& code);
    // n for exactly "*f0" ... "*f5"; -1 for anything else.
    static int itemNumber(const std::string& code);

    // "*e<n>" and "*f<n>"; "" outside the lists.
    static std::string emoticonCode(int n);
    static std::string itemCode(int n);
    // The emoticon's skeleton and atlas files; "" outside 1 ... 12.
    static std::string emoticonSkeleton(int n);
    static std::string emoticonAtlas(int n);
    // The picture of emoticon n on the pickers; "" outside 1 ... 12.
    static std::string emoticonPicture(int n);

    // Item n's word ("bomb" ... "hand"), its shelf icon, the picture that
    // flies, its landing skeleton, atlas and sound; "" outside 0 ... 5.
    static std::string itemWord(int n);
    static std::string itemIcon(int n);
    static std::string itemFlyingPicture(int n);
    static std::string itemLandingSkeleton(int n);
    static std::string itemLandingAtlas(int n);
    static std::string itemLandingSound(int n);

    // The small card picture of the chat log for a card code at the game:
    // 0 and -1 the "2co" picture, 1 ... 52 rank and suit by the game's
    // convention, anything else the card back. cardName is the rank, a space
    // and the suit word ("14 bich"); "" for the two fixed pictures.
    struct MiniCard {
        std::string path;
        std::string cardName;
    };
    static MiniCard miniCard(int code, int gameId);
};
