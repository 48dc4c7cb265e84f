/*
 * Draws one offer at a time from the shared offer list and throws the whole page away whenever the
 * offer changes. createListFull picks a running offer, builds its picture, buttons and countdown
 * label, then leaves the figures to addFigures, which lays them out by payType. A timer calls
 * updateTime, which rewrites the countdown or, once the shown offer has ended, moves the shared
 * index_in_arr_offer on and rebuilds. The arrows take the same route through onClickChange. The
 * page remembers its own offer in shownIndex and shownEnd, because other code can move the shared
 * index.
 */
#include "progress/OfferView.h"

#include <algorithm>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "messages/SocketSend.h"
#include "platform/SoundManager.h"
#include "platform/StringUtil.h"
#include "platform/TrackingManager.h"
#include "platform/Util.h"
#include "progress/ProgressRules.h"
#include "ui/GameUIManager.h"

namespace {

constexpr const char* kFont = "fonts/Zawgyi_One.ttf";
constexpr const char* kNegative = "fonts/negative/font.fnt";
constexpr const char* kPositive = "fonts/positive/font.fnt";
// The timer's key: createListFull and onRelease stop the countdown by the same key it was
// scheduled under, so a rebuild does not leave a second timer running.
constexpr const char* kKeyTime = "offerTime";
constexpr const char* kLine = "img/popups/offer/line_full.png";

GameConfigManager* config() { return GameConfigManager::getInstance(); }
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }
std::string n3(long long value) { return StringUtil::formatNumber(value, 3); }
engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Keeps the order and length of listOfferData, so an index that liveOfferFrom finds in the result
// is also an index into the list.
std::vector<uint64_t> endTimes() {
    std::vector<uint64_t> ends;
    for (const OfferData& offer : config()->listOfferData) ends.push_back(offer.endTime);
    return ends;
}

// An offer without an end time reads as ended, so every step passes over it.
void logOffersWithoutEnd() {
    for (const OfferData& offer : config()->listOfferData)
        if (offer.endTime == 0) engine::log("offer %d has no end time: skipped", offer.id);
}

engine::Label* titleLabel(const std::string& value, float size) {
    engine::Label* label =
        engine::Label::createWithTTF(value, kFont, size, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setTextColor(engine::Color4B(93, 248, 219, 255));
    label->enableOutline(engine::Color4B(91, 39, 19, 255), 3);
    return label;
}

engine::Label* bitmapLabel(const char* font, const std::string& value, float scale) {
    engine::Label* label = engine::Label::createWithBMFont(font, value, engine::TextHAlignment::CENTER);
    // Without the bitmap font the text still appears, in the 40-point outline font. The scale
    // applies to it too, so 0.7 gives about 28 points.
    if (label == nullptr)
        label = engine::Label::createWithTTF(value, kFont, 40.f, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setScale(scale);
    return label;
}

// Places a node on the picture at fractions of its size.
void place(engine::Node* picture, engine::Node* node, float fx, float fy) {
    // On a 1000 by 600 picture, the fractions 0.5 and 0.65 give (500, 390). Since the node becomes
    // a child of the picture, it goes when the picture is removed.
    const engine::Size size = picture->getContentSize();
    node->setPosition(size.width * fx, size.height * fy);
    picture->addChild(node);
}

// The line picture laid over a label of kinds 4 to 6.
void strikeThrough(engine::Node* picture, engine::Label* label) {
    // Call it after the label has been placed and scaled, since the line copies its position and
    // drawn width. A label 300 wide at scale 0.7 is drawn 210 wide and gets a line of 283.5. A
    // line picture of no width is skipped, as it would divide by zero.
    engine::Sprite* line = engine::Sprite::create(kLine);
    if (line == nullptr || line->getContentSize().width <= 0.f) return;
    const float width = label->getContentSize().width * label->getScaleX();
    line->setScaleX(1.35f * width / line->getContentSize().width);
    line->setScaleY(1.5f);
    line->setPosition(label->getPosition().x, label->getPosition().y + 15.f);
    picture->addChild(line);
}

}  // namespace

engine::TreePtr<OfferView> OfferView::instance;

OfferView* OfferView::create(EFFECT_TYPE effect) {
    // While a popup is live, a second call hands it back as it is and the effect asked for goes
    // unused.
    if (instance != nullptr) return instance;
    return createInstance<OfferView>(effect);
}

void OfferView::onRelease() {
    // The timer's callback holds a bare this, so it is stopped before the instance is given up.
    unschedule(kKeyTime);
    forgetInstance(this);
}

bool OfferView::initView() {
    setName("OfferView");
    setTitle(ConfigLoader::getInstance()->CFS("txt_tab_offer"));  // the frame is hidden; kept for the popup records
    TrackingManager::SendTracking(ClickOffer, "");
    SocketSend::sendPigRequest();
    engine::Node* content = engine::Node::create();
    content->setName("nodeContent");
    addChild(content, 5);
    // Must be set before createListFull runs, which returns without drawing when nodeContent is
    // null.
    nodeContent = content;
    if (bgPopup != nullptr) bgPopup->setVisible(false);
    if (btnOutside != nullptr) btnOutside->setVisible(false);  // the page's backdrop takes those taps
    // Hides just the direct children that are colour layers. The content node added above is a
    // plain Node and stays visible.
    for (engine::Node* child : getChildren())
        if (dynamic_cast<engine::LayerColor*>(child) != nullptr) child->setVisible(false);
    createListFull();
    return true;
}

void OfferView::createListFull() {
    GameConfigManager* c = config();
    // The time and the end times are read once, so the choice of offer and the count behind the
    // arrows are judged at the same moment.
    const int64_t now = Util::getMillisecondTimestamp();
    const std::vector<uint64_t> ends = endTimes();
    const int32_t count = static_cast<int32_t>(ends.size());
    engine::log("number_of_show_banner = %d", c->number_of_show_banner);
    engine::log("======LOG index = %d", c->index_in_arr_offer);
    logOffersWithoutEnd();
    // A later offer list may be shorter than the index: clamp it in.
    if (count > 0) c->index_in_arr_offer = std::clamp(c->index_in_arr_offer, 0, count - 1);
    // A negative result means nothing is running. The shared index then stays where it was;
    // otherwise it is moved to the offer really shown.
    const int32_t live = progress::liveOfferFrom(ends, c->index_in_arr_offer, now);
    if (live >= 0) c->index_in_arr_offer = live;

    // Everything tied to the old page is reset before its nodes go: the timer, the pointers into
    // the page and the record of the shown offer. An early return below therefore leaves no
    // countdown running for a page that is gone.
    unschedule(kKeyTime);
    lbTime = nullptr;
    imgOffer = nullptr;
    shownIndex = -1;
    shownEnd = 0;
    if (nodeContent == nullptr) return;
    nodeContent->removeAllChildren();
    const engine::Size win = windowSize();
    // An invisible button three windows wide and high, placed behind the page to catch taps beside
    // the picture.
    engine::ui::Button* backdrop = engine::ui::Button::create("img/bkg_black.png");
    backdrop->setName("btnBackdrop");
    backdrop->setScale9Enabled(true);
    backdrop->setOpacity(0);
    backdrop->setContentSize(engine::Size(win.width * 3.f, win.height * 3.f));
    backdrop->setPosition(engine::Vec2::ZERO);
    nodeContent->addChild(backdrop, -1);
    engine::ui::Button* close = engine::ui::Button::create("img/popups/base/btn_close.png");
    close->setName("btnCloseCorner");
    const engine::Size closeSize = close->getContentSize();
    // Measured from nodeContent's origin, taken as the middle of the window. With a 1280 by 720
    // window and an 80 by 80 button this gives (560, 280), one button size in from the corner.
    close->setPosition(engine::Vec2(win.width / 2.f - closeSize.width, win.height / 2.f - closeSize.height));
    close->addClickEventListener([this](engine::Ref*) { onBack({}); });
    nodeContent->addChild(close, 10);
    // Called just on the pages that end without a picture. On a normal page the backdrop gets no
    // listener, so a tap beside the picture is absorbed and does not close the popup.
    auto backdropCloses = [this, backdrop] { backdrop->addClickEventListener([this](engine::Ref*) { onBack({}); }); };

    if (live < 0) {  // no offer, or every offer has ended
        backdropCloses();
        return;
    }
    // A copy, so the page and its buy button keep these values even if the offer list is replaced
    // while the page is open.
    const OfferData offer = c->listOfferData[static_cast<size_t>(live)];
    shownIndex = live;
    shownEnd = offer.endTime;
    engine::log("GCManager->index_in_arr_offer = %d, type = %d", c->index_in_arr_offer, offer.payType);
    std::string pictureName;
    std::string file;
    // Kind 2 takes its picture from the writable folder, not from the bundled images. For x = 2
    // and y = 5 the file is "2_up5.jpg", while tracking and listBenefitText use the name "2-5".
    if (offer.payType == 2) {
        pictureName = std::to_string(offer.x) + "-" + std::to_string(offer.y);
        const std::string base = std::to_string(offer.x) + "_up" + std::to_string(offer.y);
        file = engine::FileUtils::getInstance()->getWritablePath() + base + ".jpg";
        GameUIManager* shell = GameUIManager::getInstance();
        const bool exists = shell->checkBannerExist(base);
        if (!exists) shell->downloadBannerSaveClient(base, offer.x, offer.y, nullptr);
        const auto& listed = c->listBenefitText;
        // With the file not on disk, the page ends here unless listBenefitText holds the picture's
        // name. The download has been requested by then, so a later build can find the file.
        if (!exists && std::find(listed.begin(), listed.end(), pictureName) == listed.end()) {
            backdropCloses();
            return;
        }
    } else if (offer.payType == 6) {
        // The price picks the picture: 9999 still gives 6.jpg, 10000 gives 6b.jpg.
        file = offer.pkgXValue <= 9999 ? "img/popups/offer/6.jpg" : "img/popups/offer/6b.jpg";
    } else {
        file = "img/popups/offer/" + std::to_string(offer.payType) + ".jpg";
    }

    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture == nullptr) return;  // the corner close button stays the way out
    picture->setName("imgOffer");
    // Hidden only now that the picture exists, because the picture brings its own close button.
    close->setVisible(false);
    picture->setPosition(engine::Vec2::ZERO);
    nodeContent->addChild(picture);
    imgOffer = picture;
    const engine::Size size = picture->getContentSize();

    engine::ui::Button* closeOnPicture = engine::ui::Button::create("img/popups/base/btn_close.png");
    closeOnPicture->setName("btnCloseOffer");
    const engine::Size cs = closeOnPicture->getContentSize();
    // Sits over the picture's corner: with a 1000 by 600 picture and an 80 by 80 button, at (984,
    // 584).
    closeOnPicture->setPosition(engine::Vec2(size.width - 0.2f * cs.width, size.height - 0.2f * cs.height));
    const int kind = offer.payType;
    closeOnPicture->addClickEventListener([this, kind, pictureName](engine::Ref*) {
        if (kind == 2) TrackingManager::SendTracking(ClickCloseBannerOffer, pictureName);
        onBack({});
    });
    picture->addChild(closeOnPicture, 10);

    // The zeros stand until updateTime first runs. The label has no position yet; addFigures sets
    // it by kind.
    engine::Label* time = engine::Label::createWithTTF("အခ်ိန္:\n00:00:00", kFont, 40.f, engine::Size::ZERO,
                                                       engine::TextHAlignment::CENTER);
    time->setName("lbTime");
    picture->addChild(time, 5);
    lbTime = time;

    engine::ui::Button* left = engine::ui::Button::create("img/popups/offer/arrow.png");
    left->setName("btnArrowLeft");
    left->setRotation(-180.f);
    left->setPosition(engine::Vec2(-85.f, size.height / 2.f));
    left->addClickEventListener([this](engine::Ref*) { onClickChange(-1); });
    picture->addChild(left);
    engine::ui::Button* right = engine::ui::Button::create("img/popups/offer/arrow.png");
    right->setName("btnArrowRight");
    right->setPosition(engine::Vec2(size.width + 85.f, size.height / 2.f));
    right->addClickEventListener([this](engine::Ref*) { onClickChange(1); });
    picture->addChild(right);

    engine::ui::Button* buy = engine::ui::Button::create("img/popups/offer/btn_banner.png");
    buy->setName("btnBuyOffer");
    // A default text. addFigures replaces it for the kinds it knows, and other kinds keep this
    // one.
    engine::Label* price =
        bitmapLabel(kNegative, StringUtil::formatValues("%lld Kyat", {static_cast<long long>(offer.pkgXValue)}), 0.7f);
    price->setName("lbPrice");
    price->setPosition(buy->getContentSize().width / 2.f, buy->getContentSize().height / 2.f - 5.f);
    buy->addChild(price);
    // The offer is captured by value, since the local copy ends with this method while the button
    // lives on.
    buy->addClickEventListener([this, offer, pictureName](engine::Ref*) {
        TrackingManager::SendTracking(ClickNapBannerOffer, pictureName);
        onClickBtn(offer);
    });
    picture->addChild(buy, 5);
    // Needs imgOffer and lbTime to be set already; without them it returns and places nothing.
    addFigures(offer, buy, price);

    // With a single running offer an arrow could only lead back to the same page.
    if (progress::countLiveOffers(ends, now) < 2) {
        left->setVisible(false);
        right->setVisible(false);
    }
    schedule([this](float dt) { updateTime(dt); }, 1.0f, kKeyTime);
}

// Lays out the figures by payType, with positions as fractions of the picture because each picture
// leaves its free space elsewhere. The buy button, its price label and the countdown exist already
// and are just moved or reworded here; the other labels are created on the spot.
void OfferView::addFigures(const OfferData& offer, engine::Node* buy, engine::Label* price) {
    engine::Sprite* picture = imgOffer;
    engine::Label* time = lbTime;
    if (picture == nullptr || time == nullptr) return;
    const engine::Size size = picture->getContentSize();
    const long long priceValue = offer.pkgXValue;
    const long long day = offer.subcriptionDay;
    const long long perDay = offer.subcriptionChip;
    // The chips of the whole offer: 50,000 a day over 7 days makes 350,000.
    const long long total = perDay * day;
    const std::string kiat = StringUtil::formatValues(text("txt_kiat"), {priceValue});
    auto at = [&](engine::Node* node, float fx, float fy) { place(picture, node, fx, fy); };
    auto timeAt = [&](float fx, float fy) { time->setPosition(size.width * fx, size.height * fy); };
    auto buyAt = [&](float fx, float fy) { buy->setPosition(size.width * fx, size.height * fy); };

    switch (offer.payType) {
        case 1:
            buyAt(0.7f, 0.135f);
            // Kind 1 shows this fixed text whatever pkgXValue holds.
            price->setString("1 Kyat");
            timeAt(0.2f, 0.1f);
            return;
        case 2:
            // Within kind 2 the layout depends on x alone; y counts only towards the picture's
            // name.
            if (offer.x == 1) {
                at(titleLabel("သင့္အတြက္သာပ႐ုိမိုး႐ွင္း", 45.f), 0.7f, 0.71f);
                at(bitmapLabel(kNegative, n3(total) + " Chips", 0.9f), 0.7f, 0.56f);
                at(titleLabel(StringUtil::formatValues("%d ရက္အတြင္း\n%sခ်စ္ပ္ျပား/1ရက္", {day, n3(perDay)}), 45.f), 0.7f,
                   0.36f);
                buyAt(0.7f, 0.12f);
                timeAt(0.2f, 0.07f);
            } else if (offer.x == 2) {
                at(titleLabel("ေငြေခ်ၿပီးရယူပါ", 45.f), 0.5f, 0.7f);
                at(bitmapLabel(kNegative, n3(total) + " Chips", 0.8f), 0.5f, 0.52f);
                // Chips per Kyat in whole numbers: 350,000 chips for 5,000 Kyat gives 70, and a
                // fraction is dropped. A price of zero shows 0 instead of dividing by it.
                engine::Label* rate = engine::Label::createWithTTF(
                    StringUtil::formatText("1 Kyat = %s ခ်စ္ပ္ျပား", {n3(priceValue != 0 ? total / priceValue : 0)}),
                    kFont, 30.f);
                rate->setName("lbRate");
                rate->setHorizontalAlignment(engine::TextHAlignment::CENTER);
                rate->setTextColor(engine::Color4B(255, 255, 0, 255));
                at(rate, 0.51f, 0.34f);
                at(titleLabel(StringUtil::formatValues("%d ရက္မွာရ႐ွိမည္", {day}), 40.f), 0.5f, 0.25f);
                buy->setPosition(size.width / 2.f, buy->getContentSize().height / 2.f);
                timeAt(0.86f, 0.1f);
            } else if (offer.x == 3) {
                engine::Label* struck = titleLabel(n3(perDay) + " ခ်စ္ပ္ျပား", 45.f);
                at(struck, 0.68f, 0.68f);
                if (engine::Sprite* line = engine::Sprite::create(kLine)) {
                    if (line->getContentSize().width > 0.f)
                        line->setScaleX(1.1f * struck->getContentSize().width / line->getContentSize().width);
                    // Copies the label's position, so the label has to be placed before this.
                    line->setPosition(struck->getPosition());
                    picture->addChild(line);
                }
                at(bitmapLabel(kNegative, n3(total) + " Chips", 0.9f), 0.68f, 0.53f);
                at(titleLabel(StringUtil::formatValues("%d ရက္မ်ားအတြင္း စ္ရက္ကိုု\n%s ခ်စ္ပ္ျပား/1ရက္", {day, n3(perDay)}), 45.f),
                   0.68f, 0.35f);
                buyAt(0.68f, 0.12f);
                timeAt(0.18f, 0.07f);
            } else {
                // For other values of x the button goes to the picture's origin, and the return
                // skips the price text set below, so the default from createListFull stays.
                buy->setPosition(engine::Vec2::ZERO);
                timeAt(0.855f, 0.1f);
                return;
            }
            price->setString(kiat);
            return;
        case 3: {
            const GameConfigManager* c = config();
            at(bitmapLabel(kPositive, n3(c->chipPigBanh), 1.f), 0.186f, 0.828f);
            if (engine::Sprite* line = engine::Sprite::create(kLine)) at(line, 0.186f, 0.755f);
            at(bitmapLabel(kPositive, n3(c->chipTotalPig) + "\nChips", 1.f), 0.186f, 0.539f);
            buyAt(0.7f, 0.11f);
            price->setString(kiat);
            time->setPosition(0.2f * size.width - 10.f, 0.1f * size.height);
            return;
        }
        case 4:
        case 5: {
            // The offer holds no chip figure for these kinds, so it is looked up by price: the
            // first item in listCardItem[0] whose amount equals the price counts. The factor is
            // payType - 2, so an item of 100,000 chips shows 200,000 for kind 4 and 300,000 for
            // kind 5. With no match both texts stay empty.
            std::string base, more;
            bool found = false;
            for (const CardItem& card : config()->listCardItem[0]) {
                for (const auto& item : card.items) {
                    if (item == nullptr || item->amount != priceValue) continue;
                    base = n3(item->chip);
                    more = n3(item->chip * (offer.payType - 2));
                    found = true;
                    break;
                }
                // The inner break leaves just one card's items; this one ends the search, so a
                // later card with the same amount cannot replace the match.
                if (found) break;
            }
            engine::Label* old = bitmapLabel(kNegative, base, 0.7f);
            at(old, 0.5f, 0.65f);
            strikeThrough(picture, old);
            at(bitmapLabel(kPositive, more, 1.2f), 0.5f, 0.46f);
            buyAt(0.5f, 0.116f);
            price->setString(kiat);
            timeAt(0.855f, 0.1f);
            return;
        }
        case 6: {
            // The struck figure is pkgChip, and the large one below it is the total over all days.
            engine::Label* old = bitmapLabel(kNegative, n3(offer.pkgChip), 0.7f);
            at(old, 0.5f, 0.67f);
            strikeThrough(picture, old);
            at(bitmapLabel(kPositive, n3(total), 1.2f), 0.5f, 0.49f);
            engine::Label* days = engine::Label::createWithTTF(
                StringUtil::formatValues("%d ရက္မ်ားအတြင္း စ္ရက္ကိုု\n %s chips ႏႈန္း", {day, n3(perDay)}), kFont, 30.f);
            days->setName("lbDays");
            days->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            days->setTextColor(engine::Color4B(255, 215, 0, 255));
            days->enableOutline(engine::Color4B(85, 26, 139, 255), 3);
            // For a single day the daily figure equals the total above, so the line is hidden.
            days->setVisible(day >= 2);
            at(days, 0.5f, 0.274f);
            buyAt(0.5f, 0.105f);
            price->setString(kiat);
            timeAt(0.855f, 0.1f);
            return;
        }
        default:
            buy->setPosition(engine::Vec2::ZERO);
            timeAt(0.855f, 0.1f);
            return;
    }
}

void OfferView::onClickChange(int step) {
    GameConfigManager* c = config();
    const int32_t count = static_cast<int32_t>(c->listOfferData.size());
    if (count > 0) {
        // Starts from the offer on the page, falling back to the shared index when there is none.
        // The clamp covers a list that has become shorter: index 4 in a list of 3 becomes 2.
        const int32_t index = std::clamp(shownIndex >= 0 ? shownIndex : c->index_in_arr_offer, 0, count - 1);
        // Wraps at both ends. C++ keeps the sign of a remainder, hence the added count: from index
        // 0 of 3, step -1 gives -1, then 2; from index 2, step 1 gives 0.
        c->index_in_arr_offer = ((index + step) % count + count) % count;
    }
    createListFull();
}

void OfferView::updateTime(float) {
    GameConfigManager* c = config();
    // Kept at zero or above because it is compared as unsigned below, where a negative time would
    // turn into a huge one and make the offer look ended.
    const int64_t now = std::max<int64_t>(Util::getMillisecondTimestamp(), 0);
    const std::vector<uint64_t> ends = endTimes();
    const int32_t count = static_cast<int32_t>(ends.size());
    // Besides closing a popup with nothing to show, this keeps the modulo below from dividing by
    // zero.
    if (count == 0) {
        onBack({});
        return;
    }
    if (shownIndex < 0 || shownEnd <= static_cast<uint64_t>(now)) {
        // The page's offer has ended (or there is no page): on to the next running one.
        const int32_t from = shownIndex >= 0 ? shownIndex + 1 : c->index_in_arr_offer;
        // Past the last offer the search starts again at the front: after index 2 of 3, from is 3
        // and becomes 0. The clamp first brings an index beyond a shortened list down to count.
        const int32_t next = progress::liveOfferFrom(ends, std::clamp(from, 0, count) % count, now);
        if (next < 0) {
            onBack({});
            return;
        }
        // Written before the rebuild, because createListFull starts its own search from this
        // index.
        c->index_in_arr_offer = next;
        createListFull();
        return;
    }
    // Reached only while shownEnd is later than now, so there is time left to format.
    if (lbTime != nullptr) lbTime->setString(toTimeFormat(static_cast<unsigned long long>(now), shownEnd));
}

// The offer comes by value because the caller's copy lives in the buy button's listener, which can
// go with the popup.
void OfferView::onClickBtn(OfferData offer) {
    config()->isBuyOffer = true;
    // Everything the buy needs is taken before the close, which frees the popup.
    strPrice = std::to_string(offer.pkgXValue);
    const std::string price = strPrice;
    // From here on just locals, the parameter and singletons are used; touching a member would
    // read a popup that may be gone.
    onBack({});
    SoundManager::playSFX("sounds/click.mp3", false);
    GameUIManager* shell = GameUIManager::getInstance();
    if (offer.payType == 1)
        shell->addRunningPopup(POPUP_NT);
    else
        shell->showPopup(price);
}
