#pragma once
// The slot machine's scripted table: the configuration after the join, then
// an answer to every "spin" from a fixed cycle of results (a line win, a
// loss, three lines, free spins awarded and played, a big win), charging the
// stake of the level sent times the lines unless the spin is free.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "TableServer.h"

namespace tableserver {

class SlotScript : public GameScript {
public:
    explicit SlotScript(std::function<void(const std::string&)> log = nullptr);
    void onJoined(TableLink& table) override;
    void onGamePacket(TableLink& table, const std::string& json) override;

    std::atomic<int> spinsAnswered{0};
    std::atomic<int64_t> playerMoney{0};  // after the last answer

private:
    void log(const std::string& line) const;
    std::function<void(const std::string&)> _log;
    int64_t _money = 0;
    int _spin = 0;
    int _freeLeft = 0;
};

}  // namespace tableserver
