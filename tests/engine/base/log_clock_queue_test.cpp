/*
 * Tests the log, the clock, the main-thread queue and the way an opened URL is logged. Log tests
 * write lines and read them back from a LogSink, mostly the process-wide one; a test that changes
 * its capacity puts it back through CaptureGuard, or uses a sink of its own. Queue tests post
 * closures from one or more threads, then run them with runPending on the test's own thread. Sink,
 * queue and clock are shared state, so a test clears or sets what it uses before relying on it.
 */
#include <gtest/gtest.h>

#include <sys/types.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

using namespace engine;

TEST(Log, FormatsAndKeepsLinesInOrder) {
    LogSink::getInstance().clear();
    log("a=%d b=%s", 7, "x");
    // A line of 3000 characters has to come back whole, not cut at the size of a formatting
    // buffer.
    std::string big(3000, 'z');
    log("%s", big.c_str());
    auto lines = LogSink::getInstance().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a=7 b=x");
    EXPECT_EQ(lines[1], big);
    EXPECT_TRUE(LogSink::getInstance().contains("b=x"));
}

// Formats the same arguments with snprintf and with log and compares the results. The whole list
// is compared, so writing no line or two lines fails as well. Cases must stay below 2048
// characters, as snprintf would cut a longer one in want.
template <class... Args>
void expectLinePrintfWrites(const char* format, Args... args) {
    char want[2048];
    std::snprintf(want, sizeof want, format, args...);
    LogSink::getInstance().clear();
    log(format, args...);
    EXPECT_EQ(LogSink::getInstance().lines(), std::vector<std::string>({want})) << format;
}

// The plain conversions are written without printf; every line still reads
// as printf writes it.
TEST(Log, LinesReadAsPrintfWritesThem) {
    expectLinePrintfWrites("evt: %s", "bm");
    expectLinePrintfWrites("received packet classId ==========  %d ", 7);
    // The smallest signed values are here because negating them overflows, which a conversion
    // written by hand has to avoid.
    expectLinePrintfWrites("%d %i %u|%ld %lu|%lld %llu|%zd %zu", INT_MIN, -5, UINT_MAX, LONG_MIN, ULONG_MAX,
                           LLONG_MIN, ULLONG_MAX, static_cast<ssize_t>(-3), SIZE_MAX);
    expectLinePrintfWrites("100%% of %s%s", "", "x");
    // Conversions with width, precision or other forms stand between plain ones, so the final %s
    // shows that each took exactly its own argument.
    expectLinePrintfWrites("%5d|%-3s|%.2f|%x|%c|%03u|%s", 42, "a", 1.5, 255, 'q', 7u, "end");
    // 1000 + 24 characters make 1024 here, and 1023 in the next case. With the ending zero, 1023
    // just fill a buffer of 1024 bytes and 1024 no longer fit. The temporary strings live until
    // the call has returned, so their c_str pointers stay valid.
    expectLinePrintfWrites("%s%s", std::string(1000, 'a').c_str(), std::string(24, 'b').c_str());
    expectLinePrintfWrites("%s%s", std::string(1000, 'a').c_str(), std::string(23, 'b').c_str());
}

TEST(Log, APrefixedLineReadsAsPercentSWouldPrintIt) {
    LogSink::getInstance().clear();
    // The view spans 12 characters: 7 of JSON, a zero byte and "tail". The line must end at the
    // zero, as %s would.
    logLine("Packet: ", std::string_view("{\"a\":1}\0tail", 12));
    logLine("Empty: ", "");
    EXPECT_EQ(LogSink::getInstance().lines(), std::vector<std::string>({"Packet: {\"a\":1}", "Empty: "}));
}

TEST(Log, LogOnceLogsEachKeyOnce) {
    LogSink::getInstance().clear();
    EXPECT_TRUE(logOnce("test-key-1", "first"));
    // Same key, other text: the key alone decides, and the result says whether the line was
    // written.
    EXPECT_FALSE(logOnce("test-key-1", "again"));
    EXPECT_EQ(LogSink::getInstance().count("first"), 1u);
    EXPECT_FALSE(LogSink::getInstance().contains("again"));
}

// Restores the test capture however a case ends.
struct CaptureGuard {
    ~CaptureGuard() {
        // The ring test ends with a capacity of 0; left that way, later tests would read back no
        // lines.
        LogSink::getInstance().setCapacity(LogSink::kTestCaptureLines);
        LogSink::getInstance().clear();
    }
};

TEST(Log, ANewSinkKeepsNoLinesUntilACaptureIsAskedFor) {
    LogSink sink;
    // Keeps the thousand lines below out of the test output.
    sink.setStderrEnabled(false);
    EXPECT_EQ(sink.capacity(), 0u);
    for (int i = 0; i < 1000; ++i) sink.append("line");
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(sink.count("line"), 0u);
    // Turning the capture on brings nothing back: only lines appended from now on are kept.
    sink.setCapacity(2);
    sink.append("kept");
    EXPECT_EQ(sink.lines(), std::vector<std::string>({"kept"}));
}

TEST(Log, CaptureIsARingOfTheNewestLinesInOrder) {
    CaptureGuard guard;
    LogSink& sink = LogSink::getInstance();
    sink.clear();
    sink.setCapacity(3);
    for (int i = 1; i <= 7; ++i) log("line %d", i);
    EXPECT_EQ(sink.lines(), std::vector<std::string>({"line 5", "line 6", "line 7"}));
    // Counting and searching see only the lines still held, so 3 and not 7.
    EXPECT_EQ(sink.count("line"), 3u);
    EXPECT_FALSE(sink.contains("line 4"));
    // Shrinking keeps the newest, growing keeps all and fills up before wrapping.
    sink.setCapacity(2);
    EXPECT_EQ(sink.lines(), std::vector<std::string>({"line 6", "line 7"}));
    sink.setCapacity(4);
    for (int i = 8; i <= 10; ++i) log("line %d", i);
    EXPECT_EQ(sink.lines(), std::vector<std::string>({"line 7", "line 8", "line 9", "line 10"}));
    // Clearing must reset the ring's position too, not just empty its slots.
    sink.clear();
    log("after clear");
    EXPECT_EQ(sink.lines(), std::vector<std::string>({"after clear"}));
    sink.setCapacity(0);
    log("dropped");
    EXPECT_TRUE(sink.lines().empty());
}

// A slot that once held a huge line lets its buffer go when short lines
// come round again, so the capture's memory follows the lines it keeps.
TEST(Log, RingSlotsDoNotKeepTheLargestLineTheyEverHeld) {
    LogSink sink;
    sink.setStderrEnabled(false);
    sink.setCapacity(8);
    const std::string frame(100000, 'f');
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 8; ++i) sink.append(frame);
        EXPECT_GE(sink.heldBytes(), 8 * frame.size());
        // Overwrites each of the eight slots. Assigning a short text to a std::string normally
        // keeps its old buffer, so without extra care the 800,000 bytes would still be held.
        for (int i = 0; i < 8; ++i) sink.append("a short line " + std::to_string(i));
        EXPECT_LT(sink.heldBytes(), 8u * 1024u);
        EXPECT_EQ(sink.lines().back(), "a short line 7");
    }
    // Lines of about the same length still reuse their slot.
    for (int i = 0; i < 64; ++i) sink.append(std::string(200 + i % 7, 'x'));
    // Of 64 lines the eight newest remain, i = 56 to 63. The oldest of them has 200 + 56 % 7 = 200
    // characters.
    EXPECT_EQ(sink.lines().front(), std::string(200 + 56 % 7, 'x'));
    EXPECT_LT(sink.heldBytes(), 8u * 1024u);
}

TEST(Log, LinesFromManyThreadsAreAllCapturedWhole) {
    CaptureGuard guard;
    LogSink& sink = LogSink::getInstance();
    sink.clear();
    sink.setCapacity(64);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) log("thread %d line %d", t, i);
        });
    for (auto& th : threads) th.join();
    const auto lines = sink.lines();
    ASSERT_EQ(lines.size(), 64u);
    // The threads write 2000 lines for 64 places, and which ones stay is up to chance, so only
    // their form is checked. With position 0, rfind matches at the very start or not at all.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
}

TEST(Clock, ManualTimeIsSetAndAdvanced) {
    Clock::setMillis(1'700'000'000'000);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'000'000);
    Clock::advanceMillis(61'000);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'061'000);
    Clock::advanceMillis(-120'000);
    EXPECT_EQ(Clock::nowMillis(), 1'699'999'941'000);
    // Also leaves the clock as later tests expect it, since the setting is shared by the process.
    Clock::useRealTime();
    EXPECT_GT(Clock::nowMillis(), 1'700'000'000'000);
    // A step of about 31 years back; if it were applied, the next check would fail by a wide
    // margin.
    Clock::advanceMillis(-1'000'000'000'000);  // ignored in real time
    EXPECT_GT(Clock::nowMillis(), 1'700'000'000'000);
}

TEST(MainThreadQueue, RunsInPostingOrderAndDefersWorkPostedWhileRunning) {
    auto& q = MainThreadQueue::getInstance();
    q.clear();
    std::vector<int> seen;
    // The inner post happens while the queue is running. It has to wait for the next runPending,
    // or a task that posts itself again would keep the first call from ever returning.
    q.post([&] { seen.push_back(1); q.post([&] { seen.push_back(3); }); });
    q.post([&] { seen.push_back(2); });
    EXPECT_EQ(q.runPending(), 2u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.runPending(), 1u);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, PostsFromManyThreadsAllArriveInPerThreadOrder) {
    auto& q = MainThreadQueue::getInstance();
    q.clear();
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t and i are copied, because the closure runs after the loops have moved on. got
            // needs no lock: closures touch it only in runPending, on the test's thread.
            for (int i = 0; i < kEach; ++i) q.post([&, t, i] { got[t].push_back(i); });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(q.runPending(), static_cast<size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(got[t].size(), static_cast<size_t>(kEach));
        // Nothing is said about order between threads; only each thread's own numbers must come in
        // sequence.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(got[t][i], i);
    }
}

// Announced work: a wait ends when the thread has posted it, and times out
// (false) while some is still outstanding; unannounced posts are not waited for.
TEST(MainThreadQueue, AWaitForAnnouncedWorkEndsWhenItIsPosted) {
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    queue.clear();
    EXPECT_TRUE(queue.waitForAnnounced(0));
    queue.announce();
    // The announcement has no post behind it yet, so this wait times out and leaves it outstanding
    // for the worker to settle.
    EXPECT_FALSE(queue.waitForAnnounced(20));
    int ran = 0;
    std::thread worker([&queue, &ran] { queue.postAnnounced([&ran] { ++ran; }); });
    // The 5000 is only an upper limit; the wait returns as soon as the worker has posted.
    EXPECT_TRUE(queue.waitForAnnounced(5000));
    worker.join();
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(ran, 0) << "waiting runs nothing";
    queue.runPending();
    EXPECT_EQ(ran, 1);
    queue.post([] {});
    EXPECT_TRUE(queue.waitForAnnounced(0));
    queue.clear();
}

namespace {
class HeadlessApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

// A filled link carries session values: the opener's line shows its origin.
TEST(Log, AnOpenedUrlIsLoggedByItsOriginOnly) {
    HeadlessApp app;
    LogSink::getInstance().clear();
    // Holds a user and password, a path, a query and a fragment. The log may show only scheme,
    // host and port, while getOpenedURLs keeps the whole text.
    const std::string url = "https://user:pw@pay.example:8443/p/0912345678?s=SESSION#frag";
    ASSERT_TRUE(app.openURL(url));
    EXPECT_EQ(app.getOpenedURLs(), std::vector<std::string>{url});
    EXPECT_EQ(LogSink::getInstance().lines(),
              std::vector<std::string>{"Application: open URL https://pay.example:8443"});
}
