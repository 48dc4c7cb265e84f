// Frame encode and decode next to a plain memcpy of the same bytes:
// a GameTransportPacket with a 1 KiB JSON payload, and a TableSnapshotListPacket
// of 50 snapshots.
//   Memcpy      the frame's bytes into a buffer that already exists;
//   CopyAlloc   the same into a new vector (what any decode that keeps the
//               payload must at least do: allocate, copy, free);
//   Save        packet to frame;
//   Load        the dispatcher's path: a new packet from the factory, decode,
//               delete;
//   LoadReuse   decode into one packet again and again (no allocation once
//               its buffers are grown): the decoder's own cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Packets.h"
#include "protocol/ProtocolObjectFactory.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

// Times packet encoding and decoding against plain copies of the same bytes. Two builders, this
// one and snapshotList(), make a flat packet with one large payload and a nested one with many
// small strings. The BM_ functions build a packet, or the frame its save() returns, and pass it to
// a shared timing loop. Each loop reports bytes processed from the frame size, so the rows of one
// packet compare directly as throughput.
fb::GameTransportPacket gamePacket() {
    std::string json = "{\"evt\":\"bm\",\"M\":100000,\"list\":[";
    while (json.size() < 1024 - 2) json += "{\"N\":\"p\",\"M\":1},";
    // The start is 31 characters and each element 16, so 62 elements reach 1023. The cut to 1022
    // drops just the last comma, and the closing two characters make exactly 1024 bytes of valid
    // JSON. Another start or element length would move the cut, possibly into the middle of an
    // element.
    json.resize(1024 - 2);
    json += "]}";
    fb::GameTransportPacket packet;
    packet.tableid = 1234;
    packet.pid = 98765;
    packet.gamedata.assign(json.begin(), json.end());
    return packet;
}

fb::TableSnapshotListPacket snapshotList() {
    fb::TableSnapshotListPacket list;
    for (int i = 0; i < 50; ++i) {
        fb::TableSnapshotPacket s;
        s.tableid = 1000 + i;
        s.address = "/vevi2/lobby/" + std::to_string(i);
        s.name = "Table " + std::to_string(i);
        s.capacity = 9;
        // Runs from 0 to 8, so it stays below the capacity of 9.
        s.seated = static_cast<int16_t>(i % 9);
        for (const char* key : {"stake", "vip", "owner", "state"}) {
            fb::Param p;
            p.key = key;
            p.type = 1;
            // The value is stored as decimal text, from "0" to "49000", so its length varies
            // between snapshots.
            const std::string value = std::to_string(i * 1000);
            p.value.assign(value.begin(), value.end());
            s.params.push_back(p);
        }
        list.snapshots.push_back(s);
    }
    return list;
}

void copyOf(benchmark::State& state, const std::vector<unsigned char>& frame) {
    std::vector<unsigned char> into(frame.size());
    for (auto _ : state) {
        std::memcpy(into.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(into.data());
        // Makes the copied bytes count as observed; otherwise the compiler could drop the repeated
        // memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

template <class Packet>
void save(benchmark::State& state, const Packet& packet) {
    size_t size = 0;
    for (auto _ : state) {
        std::vector<unsigned char> frame = packet.save();
        // The packet does not change, so the size of the last frame holds for all of them.
        size = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void copyAlloc(benchmark::State& state, const std::vector<unsigned char>& frame) {
    for (auto _ : state) {
        std::vector<unsigned char> into(frame.begin(), frame.end());
        benchmark::DoNotOptimize(into.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

template <class Packet>
void decodeReuse(benchmark::State& state, const std::vector<unsigned char>& frame) {
    // Lives outside the loop, so each decode starts from what the previous one left in the packet
    // and can reuse its storage.
    Packet packet;
    for (auto _ : state) {
        if (packet.decode(frame) != styx::ReadStatus::Ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(&packet);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

void decode(benchmark::State& state, const std::vector<unsigned char>& frame) {
    for (auto _ : state) {
        // The factory picks the packet type from the frame, and decode() then gets the same whole
        // frame. The unique_ptr deletes the packet at the end of each iteration, so that cost is
        // timed too.
        std::unique_ptr<styx::ProtocolObject> packet(fb::ProtocolObjectFactory::create(frame));
        if (packet->decode(frame) != styx::ReadStatus::Ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(packet.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}

// The temporary frame lives until the call returns, so passing it by reference is valid, and it is
// built before the timed loop starts.
void BM_GameTransport1K_Memcpy(benchmark::State& state) { copyOf(state, gamePacket().save()); }
void BM_GameTransport1K_CopyAlloc(benchmark::State& state) { copyAlloc(state, gamePacket().save()); }
void BM_GameTransport1K_Save(benchmark::State& state) { save(state, gamePacket()); }
void BM_GameTransport1K_Load(benchmark::State& state) { decode(state, gamePacket().save()); }
void BM_GameTransport1K_LoadReuse(benchmark::State& state) {
    decodeReuse<fb::GameTransportPacket>(state, gamePacket().save());
}
void BM_SnapshotList50_Memcpy(benchmark::State& state) { copyOf(state, snapshotList().save()); }
void BM_SnapshotList50_CopyAlloc(benchmark::State& state) { copyAlloc(state, snapshotList().save()); }
void BM_SnapshotList50_Save(benchmark::State& state) { save(state, snapshotList()); }
void BM_SnapshotList50_Load(benchmark::State& state) { decode(state, snapshotList().save()); }
void BM_SnapshotList50_LoadReuse(benchmark::State& state) {
    decodeReuse<fb::TableSnapshotListPacket>(state, snapshotList().save());
}

}  // namespace

// Benchmarks run in registration order by default, so each packet's memcpy baseline is printed
// ahead of its codec rows.
BENCHMARK(BM_GameTransport1K_Memcpy);
BENCHMARK(BM_GameTransport1K_CopyAlloc);
BENCHMARK(BM_GameTransport1K_Save);
BENCHMARK(BM_GameTransport1K_Load);
BENCHMARK(BM_GameTransport1K_LoadReuse);
BENCHMARK(BM_SnapshotList50_Memcpy);
BENCHMARK(BM_SnapshotList50_CopyAlloc);
BENCHMARK(BM_SnapshotList50_Save);
BENCHMARK(BM_SnapshotList50_Load);
BENCHMARK(BM_SnapshotList50_LoadReuse);
