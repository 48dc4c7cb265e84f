/*
 * Holds one round flag, one result flag and one turn holder with two marks; a repeated message
 * finds its mark already set and is refused.
 */
#include "table/rules/TableMoves.h"

bool TableMoves::beginRound() {
    if (_running) return false;
    _running = true;
    _resultTaken = false;
    _holder.clear();
    _drew = _moved = false;
    return true;
}

// _resultTaken is left set, so a result repeated after the round's end is still refused until
// beginRound clears it.
void TableMoves::endRound() {
    _running = false;
    _holder.clear();
    _drew = _moved = false;
}

bool TableMoves::takeResult() {
    if (_resultTaken) return false;
    _resultTaken = true;
    return true;
}

bool TableMoves::openTurn(const std::string& name) {
    if (!name.empty() && name == _holder && !_moved) return false;
    _holder = name;
    _drew = _moved = false;
    return true;
}

bool TableMoves::mayDraw(const std::string& name) const { return inTurn(name) && !_drew; }

void TableMoves::drew(const std::string& name) {
    if (inTurn(name)) _drew = true;
}

bool TableMoves::mayDiscard(const std::string& name) const { return inTurn(name); }

void TableMoves::discarded(const std::string& name) {
    if (inTurn(name)) _moved = true;
}
