/*
 * Turns each object of a JSON array into a shared banner record with its buttons and describes in
 * text what it had to skip. A record is kept even when its keys are missing, so users of the
 * result must expect empty ids and addresses.
 */
#include "ui/BannerParser.h"

#include <limits>

#include "platform/JsonUtil.h"

namespace {

void note(std::vector<std::string>* problems, std::string text) {
    if (problems != nullptr) problems->push_back(std::move(text));
}

// Absent or null reads as the default; so does another type.
bool presentBool(const rapidjson::Value& v, const char* key) {
    return JsonUtil::has(v, key) && JsonUtil::getBool(v, key);
}

// A JSON number as a float, held inside the float range.
float toFloat(const rapidjson::Value& v) {
    const double d = v.GetDouble();
    // Converting a double beyond the float range is undefined in C++, so a value such as 1e300 is
    // first held at the largest float.
    const double limit = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(d > limit ? limit : (d < -limit ? -limit : d));
}

std::shared_ptr<BannerButtonData> readButton(const rapidjson::Value& b) {
    auto button = std::make_shared<BannerButtonData>();
    button->type = JsonUtil::getString(b, "type");
    button->urlBtn = JsonUtil::getString(b, "urlBtn");
    button->urlLink = JsonUtil::getString(b, "urlLink");
    if (JsonUtil::has(b, "gameID")) button->gameID = JsonUtil::getInt(b, "gameID");
    if (const rapidjson::Value* pos = JsonUtil::getArray(b, "pos")) {
        // The two coordinates are read independently: a text followed by 0.5 leaves posX at 0 and
        // still sets posY, and further elements are ignored.
        const rapidjson::SizeType n = pos->Size();
        if (n > 0 && (*pos)[0].IsNumber()) button->posX = toFloat((*pos)[0]);
        if (n > 1 && (*pos)[1].IsNumber()) button->posY = toFloat((*pos)[1]);
    }
    return button;
}

}  // namespace

std::vector<BannerRecord> BannerParser::parse(const rapidjson::Value& data, std::vector<std::string>* problems) {
    std::vector<BannerRecord> out;
    if (!data.IsArray()) {
        note(problems, "banner data is not an array");
        return out;
    }
    for (rapidjson::SizeType i = 0; i < data.Size(); ++i) {
        const rapidjson::Value& e = data[i];
        if (!e.IsObject()) {
            // The number is the position in the message, not in the result: if entry 1 of three is
            // skipped, entry 2 becomes record 1.
            note(problems, "banner entry " + std::to_string(i) + " is not an object");
            continue;
        }
        auto record = std::make_shared<BannerViewData>();
        record->_id = JsonUtil::getString(e, "_id");
        record->id = JsonUtil::getString(e, "id");
        record->title = JsonUtil::getString(e, "title");
        record->urlImg = JsonUtil::getString(e, "urlImg");
        record->isViewAgain = JsonUtil::getBool(e, "isViewAgain");
        record->isOnList = JsonUtil::getBool(e, "isOnList");
        record->isClose = JsonUtil::getBool(e, "isClose");
        record->isShowGameView = presentBool(e, "isShowGameView");
        if (const rapidjson::Value* buttons = JsonUtil::getArray(e, "arrButton")) {
            for (rapidjson::SizeType j = 0; j < buttons->Size(); ++j) {
                const rapidjson::Value& b = (*buttons)[j];
                // A skipped button leaves no gap, so positions in arrButton stay contiguous; the
                // banner view uses them as button indices.
                if (b.IsObject()) record->arrButton.push_back(readButton(b));
                else note(problems, "banner entry " + std::to_string(i) + ": button " + std::to_string(j) +
                                        " is not an object");
            }
        }
        out.push_back(std::move(record));
    }
    return out;
}

bool BannerParser::hasListEntry(const std::vector<BannerRecord>& records) {
    // Each pointer must be set, as parse leaves them; none is checked here.
    for (const BannerRecord& r : records)
        if (r->isOnList) return true;
    return false;
}
