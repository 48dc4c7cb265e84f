#pragma once
// What the Binh rule popup reads from the open table screen each time it
// shows an entry: the server's instant-win multipliers (grand dragon first)
// and bonus points. The table screen provides them; without one the popup
// shows the names alone and no bonus rows.

#include <vector>

class BinhRuleLists {
public:
    virtual ~BinhRuleLists() = default;
    virtual const std::vector<int>& ruleInstantWin() const = 0;
    virtual const std::vector<int>& ruleBonusScore() const = 0;
};
