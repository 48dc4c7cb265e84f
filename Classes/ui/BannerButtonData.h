#pragma once
// One action button of a banner.

#include <cstdint>
#include <string>

struct BannerButtonData {
    std::string type;  // "update", "ok", "openlink", "showwebview", "pm", "force", "playnow"
    std::string urlBtn;
    std::string urlLink;
    int32_t gameID = 0;
    float posX = 0.f;  // centre as fractions of the picture's width and height
    float posY = 0.f;
};
