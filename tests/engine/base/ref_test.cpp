/*
 * Checks reference counts: how the autorelease pool, RefPtr and manual retain and release share
 * them, and that only the owner thread may change them. Test objects report their end through a
 * counter owned by the test. Two value types, AffineTransform and Rect, are checked for their
 * arithmetic as well. The pool is global, so pool tests drain it before they count.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

using namespace engine;

namespace {
// Adds one to the caller's counter when destroyed, so that counter must outlive the object.
struct Tracked : Ref {
    explicit Tracked(int* deaths) : _deaths(deaths) {}
    ~Tracked() override { ++*_deaths; }
    static Tracked* create(int* deaths) {
        auto* t = new Tracked(deaths);
        // The count of 1 from new now belongs to the pool, so a caller that wants to keep the
        // object must retain it.
        t->autorelease();
        return t;
    }
    int* _deaths;
};
}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    AutoreleasePool::getInstance().clear();
    int deaths = 0;
    Tracked* kept = Tracked::create(&deaths);
    Tracked::create(&deaths);
    // One count for the pool and one for the test. The drain takes the first away, and the
    // unretained object beside it dies.
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectPooledDuringDrainWaitsForNextDrain) {
    AutoreleasePool::getInstance().clear();
    int deaths = 0;
    struct Chain : Tracked {
        using Tracked::Tracked;
        // Pools a new object while the pool is draining. _deaths is still valid, as the base part
        // is destroyed after this body.
        ~Chain() override { Tracked::create(_deaths); }
    };
    auto* c = new Chain(&deaths);
    c->autorelease();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrHoldsOneCount) {
    int deaths = 0;
    auto* t = new Tracked(&deaths);
    {
        RefPtr<Tracked> p(t);
        RefPtr<Tracked> q = p;
        // One count from new and one for each pointer. RefPtr adds its own instead of taking over
        // the first, hence the release below.
        EXPECT_EQ(t->getReferenceCount(), 3u);
    }
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Types, AffineTransformRoundTrip) {
    AffineTransform t{0.f, -2.f, 2.f, 0.f, 10.f, 5.f};  // rotate, scale 2, move
    Vec2 p{3.f, 4.f};
    Vec2 q = t.inverted().apply(t.apply(p));
    EXPECT_TRUE(q.fuzzyEquals(p, 1e-4f));
    Rect r = AffineTransform{2.f, 0.f, 0.f, 2.f, 1.f, 1.f}.applyToRect({0, 0, 10, 5});
    EXPECT_EQ(r, Rect(1, 1, 20, 10));
    // Rects are origin and size: the second one reaches to (3, 4), so the union from the origin is
    // 3 by 4.
    EXPECT_EQ(Rect(0, 0, 1, 1).unionWithRect({2, 3, 1, 1}), Rect(0, 0, 3, 4));
}

TEST(RefDeathTest, CountsBelongToTheOwnerThread) {
#ifdef NDEBUG
    GTEST_SKIP() << "the owner check is a debug-build assertion";
#else
    // The statements under test start threads, so the child process runs the test anew instead of
    // going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::thread::id main = std::this_thread::get_id();
    Ref::setOwnerThread(main);
    int deaths = 0;
    auto* counted = new Tracked(&deaths);
    auto offThread = [counted](void (*what)(Tracked*)) { std::thread([&] { what(counted); }).join(); };
    // The death happens in a child process; here the count stays 1, which the later steps rely on.
    EXPECT_DEATH(offThread([](Tracked* t) { t->retain(); }), "retain off the main thread");
    EXPECT_DEATH(offThread([](Tracked* t) { t->release(); }), "release off the main thread");
    EXPECT_DEATH(offThread([](Tracked* t) { t->autorelease(); }), "autorelease off the main thread");
    EXPECT_TRUE(Ref::isOnOwnerThread());

    // A test may hand the counts to another thread for a while.
    bool offThreadWasOwner = false;
    std::thread([&] {
        Ref::setOwnerThread(std::this_thread::get_id());
        offThreadWasOwner = Ref::isOnOwnerThread();
        counted->retain();
        counted->release();
        // The thread must hand ownership back before it ends, or the release on the main thread
        // below would fail the owner check.
        Ref::setOwnerThread(main);
    }).join();
    EXPECT_TRUE(offThreadWasOwner);
    EXPECT_EQ(Ref::getOwnerThread(), main);
    counted->release();
    EXPECT_EQ(deaths, 1);
#endif
}
