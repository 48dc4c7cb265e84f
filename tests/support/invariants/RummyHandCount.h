#pragma once
// The server's count of the local Rummy hand, followed through the messages
// the table is handed, on its own (never through the screen): the deal, then
// in each turn of the local player one draw or take and one discard, each
// applied once and only in his turn; a drop, a table snapshot and the
// countdown after a round without its result empty it. After a result, a
// rebuild from a snapshot or a seat's leave it is unknown until the next
// deal the table takes. Feed it only the messages that reach the table.

#include <string>
#include <vector>

namespace tableinvariants {

class RummyHandCount {
public:
    explicit RummyHandCount(std::string localName) : _local(std::move(localName)) {}
    // A game message handed to the Rummy table (JSON text).
    void received(const std::string& json);
    // Cards the local hand holds, or -1 when unknown.
    int size() const { return _known ? static_cast<int>(_hand.size()) : -1; }

private:
    enum class Dealt { No, Yes, Unsure };
    void openTurn(const std::string& name);
    void forget(Dealt dealt);

    std::string _local;
    std::vector<int> _hand;
    bool _known = false;
    Dealt _dealt = Dealt::No;
    std::string _holder;
    bool _drew = false;
    bool _moved = false;
};

}  // namespace tableinvariants
