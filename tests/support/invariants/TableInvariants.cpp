#include "invariants/TableInvariants.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "platform/TextRunningHandler.h"

namespace tableinvariants {

void registerDefaultTableRules(std::map<int32_t, TableRules>& out);

namespace {

// The screen's top levels stay below this many nodes.
constexpr size_t kMaxNodes = 3000;
constexpr int kNodeDepth = 3;
// An item of a seat stands at most the game's ratio farther from its own seat
// view than from the nearest other one, plus this slack in points.
constexpr float kBesideSlack = 20.f;
// Chips flown by one screen.
constexpr size_t kMaxChips = 600;

std::map<int32_t, TableRules>& registry() {
    static std::map<int32_t, TableRules> rules = [] {
        std::map<int32_t, TableRules> r;
        registerDefaultTableRules(r);
        return r;
    }();
    return rules;
}

bool shown(const engine::Node* node) {
    if (node == nullptr || !node->isRunning()) return false;
    for (const engine::Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// A node and its ancestors up to the screen run no action.
bool resting(const engine::Node* node, const engine::Node* screen) {
    for (const engine::Node* n = node; n != nullptr && n != screen; n = n->getParent())
        if (n->getNumberOfRunningActions() != 0) return false;
    return true;
}

engine::Vec2 worldOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// World places of nodes, with each parent's transform worked out once per
// check (a table's cards share a few layers).
class Places {
public:
    void clear() { _parents.clear(); }
    engine::Vec2 of(const engine::Node* node) {
        const engine::Node* parent = node->getParent();
        if (parent == nullptr) return node->getPosition();
        for (const auto& known : _parents)
            if (known.first == parent) return known.second.apply(node->getPosition());
        _parents.emplace_back(parent, parent->getNodeToWorldTransform());
        return _parents.back().second.apply(node->getPosition());
    }

private:
    std::vector<std::pair<const engine::Node*, engine::AffineTransform>> _parents;
};

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
float distanceSquared(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A widget that takes taps now, or a node holding one.
const engine::Node* liveControl(const engine::Node* node) {
    if (!shown(node)) return nullptr;
    if (const auto* widget = dynamic_cast<const engine::ui::Widget*>(node))
        if (widget->isEnabled() && widget->isTouchEnabled()) return node;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Node* live = liveControl(child)) return live;
    return nullptr;
}

// The nodes of the screen's top levels (where layers gather what a round
// adds), up to limit: enough to see a layer that only grows, without a walk
// of every label's letters.
// Counts the node and three levels under it; once past limit it stops (the
// count returned is then more than limit, not exact). The last level counts
// its nodes without a visit each.
size_t countNodes(const engine::Node* node, size_t limit) {
    const std::vector<engine::Node*>& children = node->getChildren();
    size_t n = 1 + children.size();
    for (const engine::Node* child : children) {
        const std::vector<engine::Node*>& grandchildren = child->getChildren();
        n += grandchildren.size();
        for (const engine::Node* grandchild : grandchildren) n += grandchild->getChildren().size();
        if (n > limit) return n;
    }
    return n;
}

std::string nameOf(const engine::Node* node) {
    const std::string& name = node->getName();
    return name.empty() ? "(unnamed)" : name;
}

std::string at(engine::Vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

struct Seat {
    Player* player;
    engine::Vec2 place;
};

// The check's working lists, kept from one check to the next (per thread) so
// that a check allocates only the texts it returns.
struct Scratch {
    std::vector<Seat> seats;
    std::vector<size_t> nameHashes;
    Places places;
    std::vector<const Card*> seen;
    std::vector<engine::Node*> items;
    std::vector<int> slots;
    bool inUse = false;
};

// The seat whose view is nearest to p, or null.
const Seat* nearest(const std::vector<Seat>& seats, engine::Vec2 p) {
    const Seat* best = nullptr;
    float bestDistance = 0.f;
    for (const Seat& s : seats) {
        const float d = distanceSquared(s.place, p);
        if (best == nullptr || d < bestDistance) {
            best = &s;
            bestDistance = d;
        }
    }
    return best;
}

// A shown, resting item of owner drawn nearer to another seat than to its own.
void checkBeside(const std::vector<Seat>& seats, const Seat& owner, const engine::Node* item, GameView* screen,
                 float ratio, Places& places, const char* what, std::vector<std::string>& out) {
    if (!shown(item)) return;
    const engine::Vec2 p = places.of(item);
    const Seat* near = nearest(seats, p);
    if (near == nullptr || near->player == owner.player) return;
    // Items may lean towards a neighbour (the ring is tight); one that stands
    // clearly nearer to another seat than to its own is at a wrong place,
    // once it rests (the costlier test last).
    if (distance(owner.place, p) <= ratio * distance(near->place, p) + kBesideSlack) return;
    if (!resting(item, screen)) return;
    // A seat view on its way to a new place: its items may be there already.
    if (!resting(owner.player->playerView.get(), screen) || !resting(near->player->playerView.get(), screen)) return;
    out.push_back(std::string("beside: ") + what + " " + nameOf(item) + " of " + owner.player->name + " at " + at(p) +
                  " is drawn beside " + near->player->name + " at " + at(near->place) + ", not beside its seat at " +
                  at(owner.place));
}

// The card lists of a seat the check reads.
constexpr Player::CardList Player::*kCardLists[] = {&Player::listCard,  &Player::listCard1, &Player::listCard2,
                                                    &Player::listCard3, &Player::listCard4, &Player::listCard5,
                                                    &Player::listCard6, &Player::listCard7};

}  // namespace

const TableRules* rulesFor(int32_t gameId) {
    auto it = registry().find(gameId);
    return it == registry().end() ? nullptr : &it->second;
}

void registerTableRules(int32_t gameId, TableRules rules) { registry()[gameId] = std::move(rules); }

std::string evtOf(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return "";
    auto it = doc.FindMember("evt");
    return it != doc.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
}

void RoundTracker::received(const std::string& json) {
    const std::string evt = evtOf(json);
    if (evt.empty()) return;
    const TableRules* rules = rulesFor(_gameId);
    // A game whose snapshot opens play (the slot machine) lists it among its
    // round starts.
    if (rules != nullptr && rules->roundStarts.count(evt) != 0) {
        _round = CheckContext::Round::Open;
        return;
    }
    if (evt == "stable" || evt == "vtable") {
        _round = CheckContext::Round::Closed;
        return;
    }
    if (evt == "rjtable") {
        _round = CheckContext::Round::Open;
        return;
    }
    if (rules == nullptr) return;
    if (rules->roundEnds.count(evt) != 0) _round = CheckContext::Round::Closed;
}

struct SentRequests::Shared {
    std::mutex mutex;
    std::vector<std::string> lines;
};

SentRequests::SentRequests() : _shared(new Shared()) {
    Shared* shared = _shared;
    engine::LogSink::getInstance().setObserver([shared](const std::string& line) {
        static constexpr std::string_view kPrefix = "====> SEND GAME DATA ====> ";
        const size_t at = line.find(kPrefix);
        if (at == std::string::npos) return;
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->lines.push_back(line.substr(at + kPrefix.size()));
    });
}

SentRequests::~SentRequests() {
    engine::LogSink::getInstance().setObserver(nullptr);
    delete _shared;
}

std::vector<std::string> SentRequests::take() {
    std::lock_guard<std::mutex> lock(_shared->mutex);
    std::vector<std::string> out;
    out.swap(_shared->lines);
    return out;
}

}  // namespace tableinvariants

std::vector<std::string> checkTableInvariants(GameView* view) {
    tableinvariants::CheckContext context;
    context.gameId = GamePlayManager::getInstance()->curGameId;
    return checkTableInvariants(view, context);
}

std::vector<std::string> checkTableInvariants(GameView* view, const tableinvariants::CheckContext& context) {
    using namespace tableinvariants;
    std::vector<std::string> out;
    if (view == nullptr) return out;
    const TableRules* rules = rulesFor(context.gameId);
    const size_t seatCount = view->getViewPos().size();

    // --- seats ---
    // A rule's hook that runs a check of its own gets lists of its own.
    static thread_local Scratch shared;
    Scratch own;
    Scratch& scratch = shared.inUse ? own : shared;
    scratch.inUse = true;
    struct Release {
        Scratch& s;
        ~Release() { s.inUse = false; }
    } release{scratch};
    std::vector<Seat>& seats = scratch.seats;
    seats.clear();
    // Names are compared by hash first (a string compare only on a match).
    std::vector<size_t>& nameHashes = scratch.nameHashes;
    nameHashes.clear();
    Places& places = scratch.places;
    places.clear();
    if (seatCount != 0 && view->players.size() > seatCount)
        out.push_back("seats: " + std::to_string(view->players.size()) + " seats on a table of " +
                      std::to_string(seatCount));
    for (size_t i = 0; i < view->players.size(); ++i) {
        Player* p = view->players[i];
        const size_t nameHash = p != nullptr ? std::hash<std::string>()(p->name) : 0;
        nameHashes.push_back(nameHash);
        if (p == nullptr) {
            out.push_back("seats: a null seat at " + std::to_string(i));
            continue;
        }
        for (size_t j = 0; j < i; ++j)
            if (nameHashes[j] == nameHash && view->players[j] != nullptr && view->players[j]->name == p->name)
                out.push_back("seats: " + p->name + " is listed twice");
        PlayerView* pv = p->playerView;
        if (pv == nullptr || !pv->isRunning()) {
            out.push_back("seats: " + p->name + " has no seat view on the screen");
            continue;
        }
        seats.push_back({p, places.of(pv)});
    }
    if (view->myPlayer != nullptr &&
        std::find(view->players.begin(), view->players.end(), view->myPlayer) == view->players.end())
        out.push_back("seats: the local seat " + view->myPlayer->name + " is not among the seats");
    for (size_t i = 0; i < seats.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            if (distance(seats[i].place, seats[j].place) < 1.f && resting(seats[i].player->playerView.get(), view) &&
                resting(seats[j].player->playerView.get(), view))
                out.push_back("seats: " + seats[i].player->name + " and " + seats[j].player->name +
                              " share the place " + at(seats[i].place));
    }

    // --- beside: cards and per-seat widgets ---
    const float ratio = rules != nullptr ? rules->besideRatio : 1.5f;
    std::vector<const Card*>& seen = scratch.seen;
    std::vector<engine::Node*>& items = scratch.items;
    for (const Seat& s : seats) {
        size_t cards = 0;
        const bool handFree = s.player == view->myPlayer && rules != nullptr && rules->localHandFree &&
                              rules->localHandFree(view);
        seen.clear();
        for (Player::CardList Player::*member : kCardLists) {
            const Player::CardList& list = s.player->*member;
            cards = std::max(cards, list.size());
            if (handFree) continue;
            for (const engine::RefPtr<Card>& card : list) {
                // A card may stand in two lists of the seat (a hand and its rows).
                if (card.get() == nullptr || std::find(seen.begin(), seen.end(), card.get()) != seen.end()) continue;
                seen.push_back(card.get());
                checkBeside(seats, s, card.get(), view, ratio, places, "card", out);
            }
        }
        const size_t maxCards = rules != nullptr ? rules->maxCardsPerSeat : 13;
        if (cards > maxCards)
            out.push_back("bounds: " + s.player->name + " holds " + std::to_string(cards) + " cards in a list (at most " +
                          std::to_string(maxCards) + ")");
        if (rules != nullptr && rules->seatItems) {
            items.clear();
            rules->seatItems(view, s.player, items);
            for (engine::Node* item : items)
                if (item != nullptr) checkBeside(seats, s, item, view, ratio, places, "widget", out);
        }
    }
    if (rules != nullptr && rules->slotItems && rules->slotOf) {
        items.clear();
        rules->slotItems(view, items);
        // The seats' slots, asked for once the first shown item needs them.
        std::vector<int>& slots = scratch.slots;
        slots.clear();
        for (size_t k = 0; k < items.size(); ++k) {
            engine::Node* item = items[k];
            if (item == nullptr || !shown(item)) continue;
            if (slots.empty() && !seats.empty()) {
                for (const Seat& s : seats) slots.push_back(rules->slotOf(view, s.player));
            }
            const Seat* owner = nullptr;
            for (size_t i = 0; i < seats.size(); ++i)
                if (slots[i] == static_cast<int>(k)) owner = &seats[i];
            if (owner == nullptr) {
                if (!resting(item, view)) continue;
                // A seat that left during the round leaves its place empty
                // until the round's end, with what it had there.
                if (!view->isLeftSeatSlot(static_cast<int>(k)))
                    out.push_back("beside: widget " + nameOf(item) + " of slot " + std::to_string(k) +
                                  " shows at " + at(worldOf(item)) + " with no seat at that slot");
                continue;
            }
            checkBeside(seats, *owner, item, view, ratio, places, "slot widget", out);
        }
    }

    // --- watcher and rounds ---
    if (context.watching && rules != nullptr && rules->controls) {
        items.clear();
        rules->controls(view, items);
        for (engine::Node* control : items)
            if (const engine::Node* live = liveControl(control))
                out.push_back("watcher: the game control " + nameOf(live) + " at " + at(worldOf(live)) +
                              " is live while only watching");
    }
    if (rules != nullptr) {
        for (const std::string& json : context.sent) {
            const std::string evt = evtOf(json);
            if (rules->roundRequests.count(evt) == 0) continue;
            if (context.watching) out.push_back("watcher: a watcher sent " + json);
            else if (context.round == CheckContext::Round::Closed)
                out.push_back("rounds: sent between rounds: " + json);
        }
    }

    // --- bounds ---
    if (seatCount != 0 && view->leftPlayers.size() > seatCount)
        out.push_back("bounds: " + std::to_string(view->leftPlayers.size()) +
                      " seats kept as left with cards on a table of " + std::to_string(seatCount));
    if (view->listChip.size() > kMaxChips)
        out.push_back("bounds: " + std::to_string(view->listChip.size()) + " chips kept (at most " +
                      std::to_string(kMaxChips) + ")");
    static_assert(kNodeDepth == 3, "countNodes counts three levels under the screen");
    const size_t nodes = countNodes(view, kMaxNodes);
    if (nodes > kMaxNodes)
        out.push_back("bounds: the screen's top " + std::to_string(kNodeDepth) + " levels hold more than " +
                      std::to_string(kMaxNodes) + " nodes");
    if (rules != nullptr && rules->bounds) rules->bounds(view, out);

    // --- the game's own rules ---
    if (rules != nullptr && rules->own) rules->own(view, out);
    if (rules != nullptr && rules->ownInContext) rules->ownInContext(view, context, out);

    // --- money ---
    // A payment still to come is a timed step on the screen: the seat's money
    // may already hold the server's figure while its label waits for it.
    if ((rules == nullptr || rules->checkMoney) && view->getNumberOfRunningActions() == 0) {
        for (const Seat& s : seats) {
            const PlayerView* pv = s.player->playerView;
            const TextRunningHandler* run = pv->moneyRun();
            if (run != nullptr && run->isRunning()) continue;
            const long long shownMoney = pv->getShownMoney();
            const long long money = std::max<long long>(0, s.player->money);
            if (shownMoney != money)
                out.push_back("money: " + s.player->name + " shows " + std::to_string(shownMoney) + " but holds " +
                              std::to_string(money));
            auto server = context.serverMoney.find(s.player->name);
            if (server == context.serverMoney.end()) continue;
            auto pay = context.pending.find(s.player->name);
            const long long expected = server->second + (pay != context.pending.end() ? pay->second : 0);
            if (shownMoney != expected)
                out.push_back("money: " + s.player->name + " shows " + std::to_string(shownMoney) +
                              "; the server's last figure and what is being paid make " + std::to_string(expected));
        }
    }
    return out;
}
