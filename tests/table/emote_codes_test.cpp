/*
 * Checks the lookups behind chat codes: a code text becomes a number, and the number leads to
 * picture, sound and animation paths. Emoticons count from 1 and give 0 for no match, while items
 * count from 0 and give -1. Item and emoticon numbers out of range give empty texts, but an
 * unknown card code falls back to the picture of a card's back.
 */
#include <gtest/gtest.h>

#include "table/rules/EmoteCodes.h"

// The whole text has to match. A leading zero, a trailing space or a line break makes a code
// unknown, so "*e01" is not read as emoticon 1.
TEST(EmoteCodesTest, OnlyTheKnownCodesSelect) {
    struct Case {
        const char* code;
        int emoticon;
        int item;
    } cases[] = {
        {"*e1", 1, -1},  {"*e12", 12, -1}, {"*e13", 0, -1},   {"*e0", 0, -1},   {"*e", 0, -1},
        {"*e01", 0, -1}, {"*e1 ", 0, -1},  {"*e-1", 0, -1},   {"e1", 0, -1},    {"*f0", 0, 0},
        {"*f3", 0, 3},   {"*f5", 0, 5},    {"*f6", 0, -1},    {"*f", 0, -1},    {"*f00", 0, -1},
        {"*x1", 0, -1},  {"", 0, -1},      {"*f../x", 0, -1}, {"*e1\n", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EmoteCodes::emoticonNumber(c.code), c.emoticon);
        EXPECT_EQ(EmoteCodes::itemNumber(c.code), c.item);
    }
}

TEST(EmoteCodesTest, ItemTable) {
    EXPECT_EQ(EmoteCodes::itemFlyingPicture(0), "img/game/info_user/ic_bomb.png");
    // Item 3 has two pictures, one for the flight and another for its icon.
    EXPECT_EQ(EmoteCodes::itemFlyingPicture(3), "img/game/info_user/ic_beer2.png");
    EXPECT_EQ(EmoteCodes::itemIcon(3), "img/game/info_user/ic_beer.png");
    EXPECT_EQ(EmoteCodes::itemLandingSound(0), "sounds/action/bom.mp3");
    EXPECT_EQ(EmoteCodes::itemLandingSound(4), "sounds/action/water.mp3");
    EXPECT_EQ(EmoteCodes::itemLandingSound(5), "sounds/action/rose.mp3");
    EXPECT_EQ(EmoteCodes::itemLandingSkeleton(5), "animation/nemnhau/hand.json");
    EXPECT_EQ(EmoteCodes::itemLandingAtlas(1), "animation/nemnhau/kiss.atlas");
    EXPECT_EQ(EmoteCodes::emoticonSkeleton(12), "animation/emoticon/12/skeleton.json");
    // Items run from 0 to 5, so -1 and 6 lie just outside the range.
    for (int n : {-1, 6, 99}) {
        EXPECT_EQ(EmoteCodes::itemWord(n), "");
        EXPECT_EQ(EmoteCodes::itemFlyingPicture(n), "");
        EXPECT_EQ(EmoteCodes::itemCode(n), "");
    }
    for (int n : {0, 13}) EXPECT_EQ(EmoteCodes::emoticonSkeleton(n), "");
}

// The game decides both rank and suit. In 8808 codes 1 to 13 run from 2 to 14 of one suit; in 1001
// code 1 has another suit, and 14 starts the next one at 2.
TEST(EmoteCodesTest, MiniCardsByGame) {
    struct Case {
        int code;
        int game;
        const char* picture;
    } cases[] = {
        {1, 1001, "2tep"},       {1, 8802, "1tep"},       {1, 8808, "2bich"},      {52, 8808, "14co"},
        {13, 8808, "14bich"},    {52, 1004, "13bich"},    {14, 1001, "2ro"},       {0, 8802, "2co"},
        {0, 8808, "2co"},        {-1, 1001, "2co"},       {53, 8808, "card_back"}, {-5, 8808, "card_back"},
        {99, 1001, "card_back"}, {54, 8802, "card_back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " in " + std::to_string(c.game));
        EXPECT_EQ(EmoteCodes::miniCard(c.code, c.game).path,
                  std::string("img/chathistory/mini_card/") + c.picture + ".png");
    }
    EXPECT_EQ(EmoteCodes::miniCard(13, 8808).cardName, "14 bich");
    // Code 0 has a picture but no card name.
    EXPECT_EQ(EmoteCodes::miniCard(0, 8808).cardName, "");
}
