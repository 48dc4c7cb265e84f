/*
 * Turns a seat number into a point of a table layout. relativeIndex counts seats from the local
 * player, spread moves the result to a slot so that few seats do not crowd together, and the slot
 * picks an entry from a constant point table. A slot beyond the table is refused by checkedSlot,
 * while positionIndex takes the last entry instead. Results depend on the arguments and these
 * constants alone, so no call has to come first.
 */
#include "table/rules/SeatMapping.h"

namespace {

using P = SeatMapping::Point;

constexpr int32_t kVevi2 = 1001, kVeviPlus = 1004, kBinh = 8044, kPokdeng = 8802, kBauCua = 8803,
                  kBohn = 8807, kShow = 8808, kBoogyi = 8810, kSlot = 8818, kRummy = 8819;

// Entry 0 is the place of relative index 0; the others are reached through spread. Its offsets
// rely on the order and number of points, so reordering a seat table moves players.
constexpr P seatPosVevi2[] = {{0.457f, 0.28f}, {0.085f, 0.412f}, {0.103f, 0.716f}, {0.301f, 0.89f},
                              {0.704f, 0.89f}, {0.897f, 0.716f}, {0.915f, 0.412f}};
constexpr P seatPosVeviPlus[] = {{0.42f, 0.28f}, {0.11f, 0.28f}, {0.07f, 0.53f}, {0.12f, 0.79f}, {0.31f, 0.9f},
                                 {0.69f, 0.9f},  {0.88f, 0.79f}, {0.93f, 0.53f}, {0.89f, 0.28f}};
constexpr P seatPosBinh[] = {{0.36f, 0.18f}, {0.88f, 0.36f}, {0.36f, 0.825f}, {0.12f, 0.36f}};
constexpr P seatPosPokdeng[] = {{0.38f, 0.27f}, {0.19f, 0.28f}, {0.07f, 0.47f}, {0.11f, 0.75f}, {0.26f, 0.88f},
                                {0.74f, 0.88f}, {0.89f, 0.75f}, {0.93f, 0.47f}, {0.81f, 0.28f}};
constexpr P seatPosBauCua[] = {{0.3f, 0.14f},  {0.065f, 0.38f}, {0.065f, 0.65f}, {0.25f, 0.92f},  {0.4f, 0.92f},
                               {0.6f, 0.92f},  {0.75f, 0.92f},  {0.935f, 0.65f}, {0.935f, 0.38f}};
constexpr P seatPosBohn[] = {{0.5f, 0.275f},  {0.073f, 0.329f}, {0.07f, 0.648f}, {0.227f, 0.894f},
                             {0.758f, 0.89f}, {0.932f, 0.66f},  {0.927f, 0.329f}};
constexpr P seatPosShow[] = {{0.36f, 0.22f}, {0.075f, 0.42f}, {0.075f, 0.75f}, {0.925f, 0.75f}, {0.925f, 0.42f}};
constexpr P seatPosBoogyi[] = {{0.36f, 0.251f}, {0.08f, 0.42f}, {0.11f, 0.73f}, {0.89f, 0.73f}, {0.92f, 0.42f}};
constexpr P seatPosSlot[] = {{1.0f, 1.0f}};
constexpr P seatPosRummy[] = {{0.15f, 0.075f}, {0.125f, 0.5f}, {0.225f, 0.8f}, {0.785f, 0.8f}, {0.885f, 0.5f}};

// The tables from here on have as many entries as their game's seat table, so one slot index
// serves both: seven for Vevi2, four for Binh.
constexpr P cardPosVevi2[] = {{0.6f, 0.19f},   {0.103f, 0.359f}, {0.128f, 0.662f}, {0.322f, 0.84f},
                              {0.665f, 0.84f}, {0.88f, 0.662f},  {0.905f, 0.359f}};
constexpr P markPosVevi2[] = {{0.458f, 0.42f}, {0.213f, 0.395f}, {0.233f, 0.581f}, {0.292f, 0.671f},
                              {0.71f, 0.671f}, {0.774f, 0.581f}, {0.794f, 0.395f}};
constexpr P cardPosBinh[] = {{0.52f, 0.1f}, {0.88f, 0.5f}, {0.52f, 0.65f}, {0.12f, 0.5f}};
constexpr P cardPosVeviPlus[] = {{0.57f, 0.1f}, {0.14f, 0.19f}, {0.1f, 0.44f}, {0.15f, 0.7f}, {0.34f, 0.81f},
                                 {0.66f, 0.81f}, {0.85f, 0.7f}, {0.9f, 0.44f}, {0.86f, 0.19f}};
constexpr P effectPosVeviPlus[] = {{0.42f, 0.41f}, {0.24f, 0.3f}, {0.2f, 0.46f}, {0.24f, 0.6f}, {0.32f, 0.68f},
                                   {0.68f, 0.68f}, {0.76f, 0.6f}, {0.8f, 0.46f}, {0.76f, 0.3f}};
constexpr P betPosBoogyi[] = {{0.36f, 0.44f}, {0.22f, 0.32f}, {0.242f, 0.63f}, {0.763f, 0.63f}, {0.78f, 0.32f}};
constexpr P cardPosBoogyi[] = {{0.5f, 0.1f}, {0.22f, 0.32f}, {0.242f, 0.63f}, {0.763f, 0.63f}, {0.78f, 0.32f}};
constexpr P betPosBohn[] = {{0.454f, 0.408f}, {0.149f, 0.381f}, {0.151f, 0.542f}, {0.224f, 0.704f},
                            {0.679f, 0.702f}, {0.767f, 0.56f},  {0.742f, 0.383f}};
// The first point of the next three is the raw origin.
constexpr P cardPos2Bohn[] = {{0.0f, 0.0f},     {0.1f, 0.296f},   {0.097f, 0.617f}, {0.252f, 0.85f},
                              {0.711f, 0.848f}, {0.888f, 0.617f}, {0.881f, 0.294f}};
constexpr P startBetPosBohn[] = {{0.0f, 0.0f},     {0.163f, 0.31f},  {0.153f, 0.69f}, {0.316f, 0.852f},
                                 {0.667f, 0.852f}, {0.845f, 0.685f}, {0.833f, 0.306f}};
constexpr P acceptBetPosBohn[] = {{0.0f, 0.0f},    {0.123f, 0.43f}, {0.165f, 0.615f}, {0.19f, 0.708f},
                                  {0.68f, 0.773f}, {0.787f, 0.62f}, {0.765f, 0.442f}};

// N is deduced from the array, so the count cannot drift from the points. The arrays have static
// storage, which keeps the returned pointer valid.
template <int N>
constexpr SeatMapping::Table table(const P (&points)[N]) {
    return {points, N};
}

// Extra slots pushed onto a relative index r > 0 so few seats spread out.
int spread(int32_t gameId, int n, int r) {
    // Index 0 keeps slot 0 in every game. For a given n the offset never shrinks as r grows, so
    // two seats never share a slot.
    if (r == 0) return 0;
    switch (gameId) {
        case kBinh:
            // With two seats, index 1 skips to slot 2, which has the same x as slot 0 in
            // seatPosBinh.
            return n == 2 ? r + 1 : r;
        case kShow:
        case kBoogyi:
        case kRummy:
            // Three seats use slots 0, 2 and 3 of the five, leaving 1 and 4 empty.
            return n <= 3 ? r + 1 : r;
        case kVevi2:
        case kBohn:
            // Three seats use slots 0, 3 and 4 of the seven.
            if (n <= 3) return r + 2;
            // Five seats use slots 0, 2, 4, 5 and 6: from index 2 on the offset is 2, which leaves
            // slot 3 empty.
            if (n <= 5) return r + 1 + (r > 1 ? 1 : 0);
            return r;
        default:
            if (n <= 3) return r + 3;
            // Meant for the nine-point tables: five seats use slots 0, 2, 4, 5 and 7, the last
            // being 4 + 1 + 1 + 1.
            if (n <= 5) return r + 1 + (r > 1 ? 1 : 0) + (r > 3 ? 1 : 0);
            return r;
    }
}

}  // namespace

SeatMapping::Table SeatMapping::seatTable(int32_t gameId) {
    switch (gameId) {
        case kVeviPlus: return table(seatPosVeviPlus);
        case kBinh: return table(seatPosBinh);
        case kPokdeng: return table(seatPosPokdeng);
        case kBauCua: return table(seatPosBauCua);
        case kBohn: return table(seatPosBohn);
        case kShow: return table(seatPosShow);
        case kBoogyi: return table(seatPosBoogyi);
        case kSlot: return table(seatPosSlot);
        case kRummy: return table(seatPosRummy);
        // kVevi2 has no case of its own and lands here together with unknown ids.
        default: return table(seatPosVevi2);
    }
}

SeatMapping::Table SeatMapping::extraTable(Extra which) {
    switch (which) {
        case Extra::CardPosVevi2: return table(cardPosVevi2);
        case Extra::MarkPosVevi2: return table(markPosVevi2);
        case Extra::CardPosBinh: return table(cardPosBinh);
        case Extra::CardPosVeviPlus: return table(cardPosVeviPlus);
        case Extra::EffectPosVeviPlus: return table(effectPosVeviPlus);
        case Extra::BetPosBoogyi: return table(betPosBoogyi);
        case Extra::CardPosBoogyi: return table(cardPosBoogyi);
        // Shares the points of the seats; there is no separate array for it.
        case Extra::CardPosBohn: return table(seatPosBohn);
        case Extra::BetPosBohn: return table(betPosBohn);
        case Extra::CardPos2Bohn: return table(cardPos2Bohn);
        case Extra::StartBetPosBohn: return table(startBetPosBohn);
        case Extra::AcceptBetPosBohn: return table(acceptBetPosBohn);
    }
    // Reached by a value that matches no case, so the caller still gets a filled table.
    return table(seatPosVevi2);
}

int SeatMapping::relativeIndex(int32_t gameId, int original, int localOriginal, int seatCount) {
    // A negative localOriginal is let through; it means that no seat is the local one.
    if (seatCount <= 0 || original < 0 || original >= seatCount || localOriginal >= seatCount) return kInvalid;
    if (gameId == kBohn) return original;
    // Adding seatCount keeps the dividend from going negative, where % would give a negative
    // result. With six seats and the local one at 4, seat 1 becomes (1 + 6 - 4) % 6 = 3 and seat 4
    // becomes 0. Without a local seat m equals seatCount, so the original number comes back.
    const int m = localOriginal < 0 ? seatCount : localOriginal;
    return (original + seatCount - m) % seatCount;
}

int SeatMapping::dynamicIndex(int32_t gameId, int seatCount, int relative) {
    if (seatCount <= 0 || relative < 0 || relative >= seatCount) return kInvalid;
    // The slot is not checked against the length of a point table; checkedSlot and positionIndex
    // do that.
    return spread(gameId, seatCount, relative);
}

int SeatMapping::checkedSlot(int32_t gameId, int seatCount, int relative) {
    const int slot = dynamicIndex(gameId, seatCount, relative);
    return slot < slotCount(gameId) ? slot : kInvalid;
}

int SeatMapping::positionIndex(int32_t gameId, int seatCount, int relative, int tableSize) {
    if (tableSize <= 0) return kInvalid;
    const int slot = dynamicIndex(gameId, seatCount, relative);
    if (slot == kInvalid) return kInvalid;
    // A slot past the end shares the last point: with four points, slot 4 becomes 3.
    return slot < tableSize ? slot : tableSize - 1;
}

SeatMapping::Point SeatMapping::position(const Table& t, int32_t gameId, int seatCount, int relative) {
    if (t.points == nullptr || t.count <= 0) return {0.0f, 0.0f};
    const int i = positionIndex(gameId, seatCount, relative, t.count);
    // A relative index out of range falls back to point 0, so a point is returned in this case
    // too.
    return t[i == kInvalid ? 0 : i];
}
