// The offer popup: the page of the running offer, the countdown, the arrows,
// the close paths of an empty or ended list, a shortened list, and the buy.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "engine/base/Clock.h"
#include "progress/OfferView.h"
#include "wallet/NTView.h"

using namespace progresstest;

namespace {

// A fixed engine time in milliseconds. Offer ends are offsets from it, so what a test sees does
// not depend on the machine's clock.
constexpr int64_t kNow = 1700000000000LL;

// endsIn is in milliseconds from kNow and may be negative: -5 gives an offer that ended 5 ms
// before the popup opens. The sum is made signed and cast afterwards, so a negative offset gives
// an earlier end and not a huge one.
OfferData offer(int kind, int64_t endsIn, int64_t price = 5000) {
    OfferData o;
    o.payType = kind;
    o.pkgXValue = price;
    o.endTime = static_cast<uint64_t>(kNow + endsIn);
    o.subcriptionDay = 3;
    o.subcriptionChip = 1000;
    return o;
}

// The list and the start index must be in place before addPopupOffer, because the popup picks its
// page while it opens. The index may point at an ended offer, to test the stepping. The returned
// pointer is good only while that popup is open, so tests ask getInstance() again after steps that
// may close or change it.
OfferView* openOffers(DispatchEnv& env, std::vector<OfferData> offers, int index = 0) {
    writePictures(env, {"img/popups/offer/1.jpg", "img/popups/offer/4.jpg", "img/popups/offer/6.jpg",
                        "img/popups/offer/6b.jpg", "img/popups/offer/arrow.png", "img/popups/offer/btn_banner.png"});
    openHome(env);
    // Set after the home screen is built, so the popup opens at exactly kNow whatever time
    // openHome took.
    engine::Clock::setMillis(kNow);
    config()->listOfferData = std::move(offers);
    config()->index_in_arr_offer = index;
    ui()->addPopupOffer();
    return OfferView::getInstance();
}

// A missing node and a hidden one both give false, so EXPECT_FALSE on this accepts either.
bool visibleNamed(DispatchEnv& env, OfferView* popup, const std::string& name) {
    engine::Node* node = named(env, name, popup);
    return node != nullptr && node->isVisible();
}

}  // namespace

TEST(Offers, EmptyOrEndedListShowsOnlyTheClosePath) {
    // The first pass has no offers at all, the second has one that ended 10 ms ago. Both must end
    // in the same state: no page picture, a visible corner button and a backdrop that closes.
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        DispatchEnv env;
        OfferView* popup = openOffers(env, empty ? std::vector<OfferData>{} : std::vector<OfferData>{offer(1, -10)});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->imgOffer, nullptr);
        EXPECT_TRUE(visibleNamed(env, popup, "btnCloseCorner"));
        ASSERT_TRUE(env.core().driver().tap(named(env, "btnBackdrop", popup)));  // the backdrop closes too
        EXPECT_EQ(OfferView::getInstance(), nullptr);
    }
}

TEST(Offers, PageCountdownAndArrowsOfTheRunningOffers) {
    DispatchEnv env;
    // 2 h 30 min 10 s, or 9,010,000 ms.
    const int64_t left = (2 * 3600 + 30 * 60 + 10) * 1000LL;
    // The start index 0 points at an ended offer, so opening has to search forward and write the
    // index it finds back to the config.
    OfferView* popup = openOffers(env, {offer(1, -5), offer(4, left), offer(6, -5)});
    ASSERT_NE(popup->imgOffer, nullptr);
    EXPECT_EQ(config()->index_in_arr_offer, 1);              // stepped over the ended one
    EXPECT_FALSE(visibleNamed(env, popup, "btnArrowLeft"));  // one running offer
    EXPECT_FALSE(visibleNamed(env, popup, "btnCloseCorner"));
    // The label holds zeros until the first tick; the time left is not filled in on opening.
    EXPECT_EQ(labelText(popup->lbTime.get()), "အခ်ိန္:\n00:00:00");
    env.core().driver().advance(1.05f);  // the first tick, one second of engine time later
    // One second on, 02:30:09 is left, and the text runs five minutes early, which gives 02:25:09.
    EXPECT_EQ(labelText(popup->lbTime.get()), "အခ်ိန္:\n02:25:09");

    DispatchEnv two;
    // Two running offers make the arrows visible. Left from 0 wraps to 2, which has ended, and the
    // search for a running offer goes forward from there, so it comes back to 0 and not to 1.
    OfferView* both = openOffers(two, {offer(1, 60000), offer(4, 60000), offer(6, -5)}, 0);
    EXPECT_TRUE(visibleNamed(two, both, "btnArrowRight"));
    ASSERT_TRUE(two.core().driver().tap(named(two, "btnArrowLeft", both)));  // onto the ended offer 2: on to 0
    EXPECT_EQ(config()->index_in_arr_offer, 0);
    ASSERT_TRUE(two.core().driver().tap(named(two, "btnArrowRight", OfferView::getInstance())));
    EXPECT_EQ(config()->index_in_arr_offer, 1);
}

TEST(Offers, ThePageCountdownFollowsItsOwnOfferWhenTheSharedIndexMoves) {
    DispatchEnv env;
    const int64_t left = (2 * 3600 + 30 * 60 + 10) * 1000LL;
    // The two ends are far enough apart to tell which offer is counted. Offer 1 has 26 hours,
    // which would read 01:54:59 after one second (five minutes early, hours modulo 24) instead of
    // 02:25:09.
    OfferView* popup = openOffers(env, {offer(1, left), offer(4, 26 * 3600 * 1000LL)}, 0);
    config()->index_in_arr_offer = 1;  // the home screen's banner stepped on
    env.core().driver().advance(1.05f);
    EXPECT_EQ(labelText(popup->lbTime.get()), "အခ်ိန္:\n02:25:09");
    // A step right from the page's offer 0 gives 1. Counted from the shared index, already 1, it
    // would wrap to 0.
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnArrowRight", popup)));  // from the page's offer
    EXPECT_EQ(config()->index_in_arr_offer, 1);
}

TEST(Offers, TheLastOfferEndingClosesThePopup) {
    DispatchEnv env;
    openOffers(env, {offer(1, 1500)});
    ASSERT_NE(OfferView::getInstance(), nullptr);
    // The clock is put past the end by hand, since the 1.05 s step alone would leave about 450 ms.
    // The next tick then finds no running offer and closes the popup.
    engine::Clock::setMillis(kNow + 2000);
    env.core().driver().advance(1.05f);
    EXPECT_EQ(OfferView::getInstance(), nullptr);
}

TEST(Offers, AnOfferWithoutAnEndTimeIsLoggedAndSkipped) {
    DispatchEnv env;
    OfferData endless = offer(4, 0);
    endless.id = 77;
    // An end of 0 does not mean that the offer runs for ever: it is treated like an ended one, and
    // the log line names its id.
    endless.endTime = 0;
    OfferView* popup = openOffers(env, {endless, offer(1, 60000)});
    EXPECT_EQ(config()->index_in_arr_offer, 1);
    EXPECT_NE(popup->imgOffer, nullptr);
    EXPECT_TRUE(DispatchEnv::logged("offer 77 has no end time: skipped"));
}

TEST(Offers, AShorterListClampsTheIndex) {
    DispatchEnv env;
    OfferView* popup = openOffers(env, {offer(1, 60000), offer(4, 60000), offer(6, 60000)}, 2);
    ASSERT_NE(popup, nullptr);
    // The popup stays open on index 2 while the list shrinks to one entry. Neither the tick nor
    // the arrow may read past the end, and the index has to come back to 0.
    config()->listOfferData = {offer(4, 60000)};  // a later reply shortened the list
    env.core().driver().advance(1.05f);
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnArrowRight", OfferView::getInstance())));
    EXPECT_EQ(config()->index_in_arr_offer, 0);
    EXPECT_NE(OfferView::getInstance()->imgOffer, nullptr);
}

TEST(Offers, PicturesAndPricesByKind) {
    // A null price_text stands for the text that DispatchEnv::missing gives for txt_kiat. Kind 6
    // expects it at 9999 and at 10000 alike, while kind 1 shows "1 Kyat" even with a price of
    // 9999.
    const struct {
        int kind;
        int64_t price;
        const char* price_text;
    } cases[] = {{1, 9999, "1 Kyat"}, {6, 9999, nullptr}, {6, 10000, nullptr}, {9, 7, "7 Kyat"}};
    for (const auto& c : cases) {
        // Kind and price packed into one number for the failure message: kind 6 at 9999 reads
        // 609999.
        SCOPED_TRACE(c.kind * 100000 + c.price);
        DispatchEnv env;
        OfferView* popup = openOffers(env, {offer(c.kind, 60000, c.price)});
        if (c.kind == 9) {
            EXPECT_EQ(popup->imgOffer, nullptr);  // no picture for the kind: only the close path
            continue;
        }
        ASSERT_NE(popup->imgOffer, nullptr);
        const std::string price = c.price_text != nullptr ? c.price_text : DispatchEnv::missing("txt_kiat");
        EXPECT_EQ(labelText(named(env, "lbPrice", popup)), price);
    }
}

TEST(Offers, BuyOpensTopUpForKindOneAndThePaymentChooserOtherwise) {
    DispatchEnv env;
    OfferView* popup = openOffers(env, {offer(1, 60000)});
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnBuyOffer", popup)));
    EXPECT_TRUE(config()->isBuyOffer);
    EXPECT_EQ(OfferView::getInstance(), nullptr);
    EXPECT_NE(NTView::instance, nullptr);

    DispatchEnv other;
    OfferView* six = openOffers(other, {offer(6, 60000, 12000)});
    // The tracked pointer turns null when the popup is destroyed, so it shows that this very popup
    // is gone. The raw pointer six would merely dangle.
    engine::TreePtr<OfferView> held = six;
    ASSERT_TRUE(other.core().driver().tap(named(other, "btnBuyOffer", six)));
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(OfferView::getInstance(), nullptr);
}

TEST(Offers, KindTwoUsesTheDownloadedPictureOrOffersOnlyClosing) {
    for (bool downloaded : {false, true}) {
        SCOPED_TRACE(downloaded);
        DispatchEnv env;
        // The picture has to be in the writable folder before openOffers, because the page looks
        // for it while the popup is built. x and y are set to 2 and 3 to fit its name.
        if (downloaded) env.core().writable().write("2_up3.jpg", assettest::makeJpeg(900, 520));
        OfferData two = offer(2, 60000, 0);
        two.x = 2;
        two.y = 3;
        OfferView* popup = openOffers(env, {two});
        if (!downloaded) {
            EXPECT_EQ(popup->imgOffer, nullptr);
            ASSERT_TRUE(env.core().driver().tap(named(env, "btnBackdrop", popup)));
            EXPECT_EQ(OfferView::getInstance(), nullptr);
            continue;
        }
        ASSERT_NE(popup->imgOffer, nullptr);
        EXPECT_EQ(labelText(named(env, "lbRate", popup)), "1 Kyat = 0 ခ်စ္ပ္ျပား");  // priced 0: a rate of 0
    }
}
