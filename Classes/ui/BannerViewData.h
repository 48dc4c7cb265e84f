#pragma once
// One banner record; its buttons come with the banner handling.

#include <string>

struct BannerViewData {
    std::string urlImg;
    std::string _id;
    std::string id;
    std::string title;
    bool isClose = false;
    bool isViewAgain = false;
    bool isOnList = false;
    bool isShowGameView = false;
};
