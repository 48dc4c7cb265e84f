// Easing curves at chosen points, and the ease actions built on them.

#include <cmath>
#include <functional>

#include "ActionTestSupport.h"

namespace engine {
namespace {

using testsupport::ActionFixture;

// Checks easing in two layers: the curves as plain functions of progress, then the ease actions
// that apply them to an inner action. The curve tests need no node and use tables of functions,
// with exact values at chosen points and the shared rule that a curve goes from 0 to 1. The action
// tests take their expected values from those same functions, so they test the wiring and the
// reversal, not the curve formulas again.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float t;
    float expected;
};

TEST(EasingCurves, ValuesAtPoints) {
    // The square root of a half serves two rows: "out" with rate 2 is t to the power 1/2, and
    // sineOut at 0.5 is the sine of 45 degrees.
    const float sqrtHalf = std::sqrt(0.5f);
    // The two-sided curves are probed in both halves, as these use different branches. For inOut
    // with rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125, and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    // Pairs mirror each other: bounceIn at 0.5 is 1 - 0.765625 = 0.234375. The back and elastic
    // rows expect values below 0 or above 1, so a curve must not clamp its result.
    const CurveCase cases[] = {
        {"in 2", [](float t) { return easing::in(t, 2.f); }, 0.5f, 0.25f},
        {"in 3", [](float t) { return easing::in(t, 3.f); }, 0.5f, 0.125f},
        {"out 2", [](float t) { return easing::out(t, 2.f); }, 0.5f, sqrtHalf},
        {"inOut 2 first half", [](float t) { return easing::inOut(t, 2.f); }, 0.25f, 0.125f},
        {"inOut 2 middle", [](float t) { return easing::inOut(t, 2.f); }, 0.5f, 0.5f},
        {"inOut 2 second half", [](float t) { return easing::inOut(t, 2.f); }, 0.75f, 0.875f},
        {"backIn dips below 0", easing::backIn, 0.5f, -0.0876975f},
        {"backOut overshoots 1", easing::backOut, 0.5f, 1.0876975f},
        {"backInOut", easing::backInOut, 0.25f, -0.0996818f},
        {"backInOut mirrored", easing::backInOut, 0.75f, 1.0996818f},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"bounceOut", easing::bounceOut, 0.5f, 0.765625f},
        {"bounceOut first arc", easing::bounceOut, 0.2f, 0.3025f},
        {"bounceIn", easing::bounceIn, 0.5f, 0.234375f},
        {"sineIn", easing::sineIn, 0.5f, 1.f - sqrtHalf},
        {"sineOut", easing::sineOut, 0.5f, sqrtHalf},
        {"sineInOut", easing::sineInOut, 0.25f, 0.5f * (1.f - sqrtHalf)},
        {"cubicIn", easing::cubicIn, 0.5f, 0.125f},
        {"cubicOut", easing::cubicOut, 0.5f, 0.875f},
        {"cubicInOut", easing::cubicInOut, 0.25f, 0.0625f},
        {"cubicInOut second half", easing::cubicInOut, 0.75f, 0.9375f},
        {"exponentialIn", easing::exponentialIn, 0.5f, 0.03125f},
        {"exponentialOut", easing::exponentialOut, 0.5f, 0.96875f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
}

TEST(EasingCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The rate 2.5 and the period 0.45 show that the ends hold for other parameters than those in
    // the point table.
    const std::pair<const char*, std::function<float(float)>> curves[] = {
        {"in", [](float t) { return easing::in(t, 2.5f); }},
        {"out", [](float t) { return easing::out(t, 2.5f); }},
        {"inOut", [](float t) { return easing::inOut(t, 2.5f); }},
        {"backIn", easing::backIn},
        {"backOut", easing::backOut},
        {"backInOut", easing::backInOut},
        {"elasticIn", [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"elasticOut", [](float t) { return easing::elasticOut(t, 0.45f); }},
        {"bounceIn", easing::bounceIn},
        {"bounceOut", easing::bounceOut},
        {"sineIn", easing::sineIn},
        {"sineOut", easing::sineOut},
        {"sineInOut", easing::sineInOut},
        {"cubicIn", easing::cubicIn},
        {"cubicOut", easing::cubicOut},
        {"cubicInOut", easing::cubicInOut},
        {"exponentialIn", easing::exponentialIn},
        {"exponentialOut", easing::exponentialOut},
    };
    for (const auto& [name, curve] : curves) {
        // This is tighter than a bare formula may reach. The power 2^(10(t - 1)), which gives the
        // 0.03125 expected of exponentialIn at 0.5, is still about 0.00098 at t = 0, so that end
        // needs its own handling.
        EXPECT_NEAR(curve(0.f), 0.f, 1e-6f) << name;
        EXPECT_NEAR(curve(1.f), 1.f, 1e-6f) << name;
        // An arbitrary inner point catches a NaN or infinity that checks at the ends would miss.
        EXPECT_TRUE(std::isfinite(curve(0.37f))) << name;
    }
}

class EaseActionTest : public ActionFixture {};

TEST_F(EaseActionTest, WrapperFeedsTheCurveToTheInnerAction) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> wrap;
        float expectedAtQuarter;  // eased progress at t = 0.25
    };
    // Expected values come straight from the curve functions with the arguments spelled out. A
    // wrapper that picks the wrong curve, loses its rate or has another default period than 0.3
    // fails its row.
    const Case cases[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, easing::in(0.25f, 2.f)},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3.f); }, easing::out(0.25f, 3.f)},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, easing::inOut(0.25f, 2.f)},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn(0.25f)},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut(0.25f)},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, easing::backInOut(0.25f)},
        {"EaseElasticIn default period", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         easing::elasticIn(0.25f, 0.3f)},
        {"EaseElasticOut period 0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); },
         easing::elasticOut(0.25f, 0.5f)},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, easing::bounceIn(0.25f)},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut(0.25f)},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn(0.25f)},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut(0.25f)},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut(0.25f)},
        {"EaseCubicIn", [](ActionInterval* a) { return EaseCubicIn::create(a); }, easing::cubicIn(0.25f)},
        {"EaseCubicOut", [](ActionInterval* a) { return EaseCubicOut::create(a); }, easing::cubicOut(0.25f)},
        {"EaseCubicInOut", [](ActionInterval* a) { return EaseCubicInOut::create(a); }, easing::cubicInOut(0.25f)},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         easing::exponentialIn(0.25f)},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         easing::exponentialOut(0.25f)},
    };
    for (const Case& c : cases) {
        // A new node per case starts at x = 0, so x / 100 is the eased progress.
        RefPtr<Node> target = Node::create();
        ActionInterval* eased = c.wrap(MoveBy::create(2.f, Vec2(100, 0)));
        EXPECT_FLOAT_EQ(eased->getDuration(), 2.f) << c.name;
        run(eased, target.get());
        // Half a second of a 2 s move is t = 0.25. For EaseIn with rate 2 the inner move gets
        // 0.25^2 = 0.0625, which puts x at 6.25.
        step(0.5f);
        EXPECT_NEAR(target->getPositionX(), 100.f * c.expectedAtQuarter, 1e-3f) << c.name;
        // This completes the 2 s, so the action must also leave the manager in this step.
        step(1.5f);
        // The ends are exact whatever the curve's rounding.
        EXPECT_EQ(target->getPositionX(), 100.f) << c.name;
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(target.get()), 0u) << c.name;
    }
}

TEST_F(EaseActionTest, ReverseMirrorsTheCurve) {
    // EaseIn reverses into another EaseIn with the inverted rate, 4 becoming 1/4. That is the
    // inverse function, t^0.25 for t^4, and not the mirrored curve that the pairs below are tested
    // for.
    RefPtr<ActionInterval> in = EaseIn::create(MoveBy::create(1.f, Vec2(10, 0)), 4.f);
    auto* inBack = dynamic_cast<EaseIn*>(in->reverse());
    ASSERT_NE(inBack, nullptr);
    EXPECT_FLOAT_EQ(inBack->getRate(), 0.25f);

    // The strings serve as labels in failure messages; the curve comparison in the loop is what
    // tells whether the right partner came back.
    const std::pair<ActionEase*, const char*> pairs[] = {
        {EaseElasticIn::create(MoveBy::create(1.f, Vec2(1, 0)), 0.4f), "EaseElasticOut"},
        {EaseBackOut::create(MoveBy::create(1.f, Vec2(1, 0))), "EaseBackIn"},
        {EaseBounceIn::create(MoveBy::create(1.f, Vec2(1, 0))), "EaseBounceOut"},
        {EaseSineOut::create(MoveBy::create(1.f, Vec2(1, 0))), "EaseSineIn"},
        {EaseCubicIn::create(MoveBy::create(1.f, Vec2(1, 0))), "EaseCubicOut"},
        {EaseExponentialOut::create(MoveBy::create(1.f, Vec2(1, 0))), "EaseExponentialIn"},
    };
    for (const auto& [ease, mirrored] : pairs) {
        // For EaseCubicIn, ease(0.7) is 0.343, so its reverse must give 0.657 at 0.3, which is
        // what cubicOut yields there. An unmirrored copy would give 0.027.
        ActionEase* back = ease->reverse();
        ASSERT_NE(back, nullptr) << mirrored;
        // Same curve mirrored: f'(t) = 1 - f(1 - t).
        EXPECT_NEAR(back->ease(0.3f), 1.f - ease->ease(0.7f), 1e-5f) << mirrored;
        // The inner action must be the reversed move itself. If reverse() wrapped the old ease in
        // a new one, this cast would give null.
        auto* move = dynamic_cast<MoveBy*>(back->getInnerAction());
        ASSERT_NE(move, nullptr) << mirrored;
    }
    // This relies on the elastic pair being first in the table. Its period of 0.4 differs from the
    // default 0.3, so a reverse() that drops the argument is noticed.
    auto* elasticBack = dynamic_cast<EaseElasticOut*>(pairs[0].first->reverse());
    ASSERT_NE(elasticBack, nullptr);
    EXPECT_FLOAT_EQ(elasticBack->getPeriod(), 0.4f);
}

TEST_F(EaseActionTest, NullInnerActionGivesNullptr) {
    // The three calls cover a factory with a rate, one with no parameter and one with a defaulted
    // period.
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseElasticIn::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
