#pragma once
// The round half's fixture: a seated table, the bet phase, the deal with the
// landing of the second card, and message builders of the round.

#include "VeviPlusFixture.h"

#include <algorithm>

#include "engine/ui/Button.h"

class VeviPlusHandTest : public VeviPlusTest {
protected:
    // ann (slot 0) and others; three seats take slots 0, 4 and 5.
    void table(const std::vector<std::string>& names = {"ann", "bob", "cat"}) { seats(names); }
    void betPhase(int millis = 15000) {
        msg(R"({"evt":"startdealer","T":)" + std::to_string(millis) + "}");
    }
    // The deal of the local codes; steps until every card has landed.
    void deal(const std::string& codes = "[12,40]", int score = 5, int rate = 1) {
        msg(R"({"evt":"lc","arr":)" + codes + R"(,"rate":)" + std::to_string(rate) + R"(,"score":)" +
            std::to_string(score) + R"(,"T":25000})");
        driver().advance(2.0f);
    }
    void draw(const std::string& name, int code, int score = 7, int rate = 1) {
        msg(R"({"evt":"bc","N":")" + name + R"(","rate":)" + std::to_string(rate) + R"(,"C":)" +
            std::to_string(code) + R"(,"score":)" + std::to_string(score) + "}");
    }
    static std::string entry(const std::string& name, long long m, int s, const std::string& cards, int rate = 1) {
        return R"({"N":")" + name + R"(","M":)" + std::to_string(m) + R"(,"S":)" + std::to_string(s) +
               R"(,"ArrCard":)" + cards + R"(,"rate":)" + std::to_string(rate) + R"(,"level":4,"AG":150000})";
    }
    void finish(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        msg(R"({"evt":"finish","data":")" + escaped("[" + list + "]") + R"("})");
    }
    engine::Vec2 coverAt() const { return engine::testing::Driver::worldCenter(view->cardTop.get()); }
    static bool shown(engine::Node* node) {
        for (engine::Node* n = node; n != nullptr; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr && node->isRunning();
    }
    // Drags the covering card by (dx, dy) in steps of at most 40 points.
    void dragCover(float dx, float dy, bool release = true) {
        const engine::Vec2 from = coverAt();
        driver().touchDown(from);
        const int steps = std::max(1, static_cast<int>(std::max(std::abs(dx), std::abs(dy)) / 40.f));
        for (int i = 1; i <= steps; ++i)
            driver().touchMove(from + engine::Vec2(dx * i / steps, dy * i / steps));
        if (release) driver().touchUp(from + engine::Vec2(dx, dy));
    }
};
