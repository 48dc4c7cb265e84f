#pragma once
// One banner record. Records are shared: the configuration's lists and the
// banner views showing them each hold one, so a record lives as long as one
// of them refers to it.

#include <memory>
#include <string>
#include <vector>

#include "ui/BannerButtonData.h"

struct BannerViewData {
    std::string urlImg;
    std::vector<std::shared_ptr<BannerButtonData>> arrButton;
    std::string _id;
    std::string id;
    std::string title;
    bool isClose = false;
    bool isViewAgain = false;
    bool isOnList = false;
    bool isShowGameView = false;
};

using BannerRecord = std::shared_ptr<BannerViewData>;
