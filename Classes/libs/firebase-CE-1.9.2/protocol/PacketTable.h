/*
 * Holds data as macros and emits no code by itself. A user passes F and E to a class's field list
 * and gets one expansion per field, or passes X and XC to the class list and gets one expansion
 * per class. A listed class and its field macro are tied by the exact class name. Adding,
 * removing, reordering or retyping a field changes the bytes exchanged, so both ends of the
 * connection have to agree on it.
 */
#pragma once
// The Firebase CE 1.9.2 client protocol: every packet class with its class id
// and its fields in wire order. Everything else about the classes (members,
// stream operators, save, load, the factory) is generated from this one table,
// so reading and writing cannot drift apart.
//
// FIREBASE_FIELDS_<Class>(F, E) lists a class's fields in wire order:
//   F(type, name)  a field written with the stream operator of its type
//                  (int8_t, int16_t, int32_t, int64_t, bool, std::string,
//                  std::vector<unsigned char>, std::vector<int32_t>,
//                  std::vector<std::string>, a record class inline, or a
//                  std::vector of a record class);
//   E(name)        an enumerated field: held as a 32-bit value, sent as its
//                  low 8 bits in one unsigned byte, read back without sign.
//
// FIREBASE_CLASSES(X, XC) lists (id, class). XC marks the two classes that
// also have a constructor with arguments (FIREBASE_CTOR_<Class>). Classes
// that travel inside others come first, so each is complete where it is used;
// within each group ids ascend.

#include <cstdint>
#include <string>
#include <vector>

// --- records that travel inside other packets ---
#define FIREBASE_FIELDS_Param(F, E) F(std::string, key) F(int8_t, type) F(std::vector<unsigned char>, value)
// Holds a Param by value, so Param has to be a complete class by then. Its key, type and value
// come first in the bytes and op follows them.
#define FIREBASE_FIELDS_ParamFilter(F, E) F(Param, param) F(int8_t, op)
// The vector types here have one template argument each. A type with a bare comma, such as
// std::map<int, int>, would be split by the preprocessor into two macro arguments and would need
// an alias first.
#define FIREBASE_FIELDS_PlayerInfoPacket(F, E) F(int32_t, pid) F(std::string, nick) F(std::vector<Param>, details)
// The enumerated status keeps only its low byte: -1 is sent as 255 and read back as 255, and 300
// becomes 44. Compare it with values in 0..255 after reading.
#define FIREBASE_FIELDS_SeatInfoPacket(F, E) F(int32_t, tableid) F(int8_t, seat) E(status) F(PlayerInfoPacket, player)
#define FIREBASE_FIELDS_TableSnapshotPacket(F, E) \
    F(int32_t, tableid) F(std::string, address) F(std::string, name) F(int16_t, capacity) F(int16_t, seated) \
    F(std::vector<Param>, params)
// Leaves out address, name and capacity, so a receiver cannot learn them from an update. params
// carries whole Param records, while removedparams carries plain strings with no type or value.
#define FIREBASE_FIELDS_TableUpdatePacket(F, E) \
    F(int32_t, tableid) F(int16_t, seated) F(std::vector<Param>, params) F(std::vector<std::string>, removedparams)
#define FIREBASE_FIELDS_TournamentSnapshotPacket(F, E) \
    F(int32_t, mttid) F(std::string, address) F(std::vector<Param>, params)
#define FIREBASE_FIELDS_TournamentUpdatePacket(F, E) \
    F(int32_t, mttid) F(std::vector<Param>, params) F(std::vector<std::string>, removedparams)
// The one 64-bit field type of the table; an int32_t could not hold values above 2147483647.
#define FIREBASE_FIELDS_ProbeStamp(F, E) F(std::string, stampname) F(int64_t, timestamp)

// --- everything else ---
#define FIREBASE_FIELDS_VersionPacket(F, E) F(int32_t, game) F(int32_t, operatorid) F(int32_t, protocol)
#define FIREBASE_FIELDS_GameVersionPacket(F, E) F(int32_t, game) F(int32_t, operatorid) F(std::string, version)
#define FIREBASE_FIELDS_GoodPacket(F, E) F(int8_t, cmd) F(int32_t, extra)
// error is an int8_t, not an enumerated field, so it is signed and stays in -128..127: the byte
// 200 stands for -56 here.
#define FIREBASE_FIELDS_BadPacket(F, E) F(int8_t, cmd) F(int8_t, error)
#define FIREBASE_FIELDS_SystemMessagePacket(F, E) \
    F(int32_t, type) F(int32_t, level) F(std::string, message) F(std::vector<int32_t>, pids)
#define FIREBASE_FIELDS_PingPacket(F, E) F(int32_t, id)
#define FIREBASE_FIELDS_LoginRequestPacket(F, E) \
    F(std::string, user) F(std::string, password) F(int32_t, operatorid) F(std::vector<unsigned char>, credentials)
#define FIREBASE_FIELDS_LoginResponsePacket(F, E) \
    F(std::string, screenname) F(int32_t, pid) E(status) F(int32_t, code) F(std::string, message) \
    F(std::vector<unsigned char>, data)
#define FIREBASE_FIELDS_LogoutPacket(F, E) F(bool, leavetables)
#define FIREBASE_FIELDS_ForcedLogoutPacket(F, E) F(int32_t, code) F(std::string, message)
#define FIREBASE_FIELDS_PlayerQueryRequestPacket(F, E) F(int32_t, pid)
#define FIREBASE_FIELDS_PlayerQueryResponsePacket(F, E) \
    F(int32_t, pid) F(std::string, nick) E(status) F(std::vector<unsigned char>, data)
// No fields: the macro expands to nothing but still has to exist, since class 18 is in the class
// list.
#define FIREBASE_FIELDS_SystemInfoRequestPacket(F, E)
#define FIREBASE_FIELDS_SystemInfoResponsePacket(F, E) F(int32_t, players) F(std::vector<Param>, params)
#define FIREBASE_FIELDS_JoinRequestPacket(F, E) F(int32_t, tableid) F(int8_t, seat) F(std::vector<Param>, params)
#define FIREBASE_FIELDS_JoinResponsePacket(F, E) F(int32_t, tableid) F(int8_t, seat) E(status) F(int32_t, code)
#define FIREBASE_FIELDS_WatchRequestPacket(F, E) F(int32_t, tableid)
#define FIREBASE_FIELDS_WatchResponsePacket(F, E) F(int32_t, tableid) E(status)
#define FIREBASE_FIELDS_UnwatchRequestPacket(F, E) F(int32_t, tableid)
#define FIREBASE_FIELDS_UnwatchResponsePacket(F, E) F(int32_t, tableid) E(status)
#define FIREBASE_FIELDS_LeaveRequestPacket(F, E) F(int32_t, tableid)
#define FIREBASE_FIELDS_LeaveResponsePacket(F, E) F(int32_t, tableid) E(status) F(int32_t, code)
#define FIREBASE_FIELDS_TableQueryRequestPacket(F, E) F(int32_t, tableid)
// Nests three record levels: each SeatInfoPacket holds a PlayerInfoPacket, which holds Param
// records. The tableid is written once here and again in every seat, so three seats put it on the
// wire four times.
#define FIREBASE_FIELDS_TableQueryResponsePacket(F, E) \
    F(int32_t, tableid) E(status) F(std::vector<SeatInfoPacket>, seats)
#define FIREBASE_FIELDS_CreateTableRequestPacket(F, E) \
    F(int32_t, seq) F(int32_t, gameid) F(int8_t, seats) F(std::vector<Param>, params) \
    F(std::vector<int32_t>, invitees)
// seq is the one field shared with the request, which has no tableid yet, so it is what can tie
// this answer to its request.
#define FIREBASE_FIELDS_CreateTableResponsePacket(F, E) \
    F(int32_t, seq) F(int32_t, tableid) F(int8_t, seat) E(status) F(int32_t, code)
#define FIREBASE_FIELDS_InvitePlayersRequestPacket(F, E) F(int32_t, tableid) F(std::vector<int32_t>, invitees)
#define FIREBASE_FIELDS_NotifyInvitedPacket(F, E) \
    F(int32_t, inviter) F(std::string, screenname) F(int32_t, tableid) F(int8_t, seat)
#define FIREBASE_FIELDS_NotifyJoinPacket(F, E) F(int32_t, tableid) F(int32_t, pid) F(std::string, nick) F(int8_t, seat)
// Carries no seat or nick, unlike NotifyJoinPacket, so a receiver that needs them has to find the
// player by pid among those it already knows.
#define FIREBASE_FIELDS_NotifyLeavePacket(F, E) F(int32_t, tableid) F(int32_t, pid)
// The snapshot is written inline and starts with its own tableid, so that field appears twice in
// the bytes and a sender has to fill both.
#define FIREBASE_FIELDS_NotifySeatedPacket(F, E) \
    F(int32_t, tableid) F(int8_t, seat) F(int32_t, mttid) F(TableSnapshotPacket, snapshot)
#define FIREBASE_FIELDS_NotifyWatchingPacket(F, E) F(int32_t, tableid)
#define FIREBASE_FIELDS_KickPlayerPacket(F, E) F(int32_t, tableid) F(int16_t, reasoncode)
#define FIREBASE_FIELDS_TableChatPacket(F, E) F(int32_t, tableid) F(int32_t, pid) F(std::string, message)
// gamedata is plain bytes to this table, whatever format they have inside. reserved follows it and
// takes part in the stream like the other fields, so dropping it would shift whatever is read
// next.
#define FIREBASE_FIELDS_GameTransportPacket(F, E) \
    F(int32_t, tableid) F(int32_t, pid) F(std::vector<unsigned char>, gamedata) F(int32_t, reserved)
#define FIREBASE_FIELDS_ServiceTransportPacket(F, E) \
    F(int32_t, pid) F(int32_t, seq) F(std::string, service) F(int8_t, idtype) \
    F(std::vector<unsigned char>, servicedata) F(int32_t, reserved)
#define FIREBASE_FIELDS_LocalServiceTransportPacket(F, E) F(int32_t, seq) F(std::vector<unsigned char>, servicedata)
#define FIREBASE_FIELDS_MttTransportPacket(F, E) \
    F(int32_t, mttid) F(int32_t, pid) F(std::vector<unsigned char>, mttdata)
#define FIREBASE_FIELDS_EncryptedTransportPacket(F, E) F(int8_t, func) F(std::vector<unsigned char>, payload)
#define FIREBASE_FIELDS_JoinChatChannelRequestPacket(F, E) F(int32_t, channelid)
#define FIREBASE_FIELDS_JoinChatChannelResponsePacket(F, E) F(int32_t, channelid) E(status)
#define FIREBASE_FIELDS_LeaveChatChannelPacket(F, E) F(int32_t, channelid)
#define FIREBASE_FIELDS_NotifyChannelChatPacket(F, E) \
    F(int32_t, pid) F(int32_t, channelid) F(int32_t, targetid) F(std::string, nick) F(std::string, message)
// Begins with channelid, while NotifyChannelChatPacket begins with pid and puts a nick before the
// message; the two layouts are not interchangeable.
#define FIREBASE_FIELDS_ChannelChatPacket(F, E) F(int32_t, channelid) F(int32_t, targetid) F(std::string, message)
// type comes last here but first in the subscribe and unsubscribe packets below. Reading these
// bytes with one of those layouts would take the first byte of gameid for type.
#define FIREBASE_FIELDS_LobbyQueryPacket(F, E) F(int32_t, gameid) F(std::string, address) E(type)
#define FIREBASE_FIELDS_LobbySubscribePacket(F, E) E(type) F(int32_t, gameid) F(std::string, address)
#define FIREBASE_FIELDS_LobbyUnsubscribePacket(F, E) E(type) F(int32_t, gameid) F(std::string, address)
#define FIREBASE_FIELDS_TableRemovedPacket(F, E) F(int32_t, tableid)
#define FIREBASE_FIELDS_TournamentRemovedPacket(F, E) F(int32_t, mttid)
#define FIREBASE_FIELDS_LobbyObjectSubscribePacket(F, E) \
    E(type) F(int32_t, gameid) F(std::string, address) F(int32_t, objectid)
#define FIREBASE_FIELDS_LobbyObjectUnsubscribePacket(F, E) \
    E(type) F(int32_t, gameid) F(std::string, address) F(int32_t, objectid)
#define FIREBASE_FIELDS_TableSnapshotListPacket(F, E) F(std::vector<TableSnapshotPacket>, snapshots)
#define FIREBASE_FIELDS_TableUpdateListPacket(F, E) F(std::vector<TableUpdatePacket>, updates)
#define FIREBASE_FIELDS_TournamentSnapshotListPacket(F, E) F(std::vector<TournamentSnapshotPacket>, snapshots)
#define FIREBASE_FIELDS_TournamentUpdateListPacket(F, E) F(std::vector<TournamentUpdatePacket>, updates)
#define FIREBASE_FIELDS_FilteredJoinTableRequestPacket(F, E) \
    F(int32_t, seq) F(int32_t, gameid) F(std::string, address) F(std::vector<ParamFilter>, params)
#define FIREBASE_FIELDS_FilteredJoinTableResponsePacket(F, E) \
    F(int32_t, seq) F(int32_t, gameid) F(std::string, address) E(status)
#define FIREBASE_FIELDS_FilteredJoinCancelRequestPacket(F, E) F(int32_t, seq)
#define FIREBASE_FIELDS_FilteredJoinCancelResponsePacket(F, E) F(int32_t, seq) E(status)
// The table and seat come in this packet, while the response ends in a status and names no table.
// seq runs through all five filtered-join packets, and a cancel request has nothing else to name
// the join by.
#define FIREBASE_FIELDS_FilteredJoinTableAvailablePacket(F, E) F(int32_t, seq) F(int32_t, tableid) F(int8_t, seat)
#define FIREBASE_FIELDS_ProbePacket(F, E) F(int32_t, id) F(int32_t, tableid) F(std::vector<ProbeStamp>, stamps)
#define FIREBASE_FIELDS_MttRegisterRequestPacket(F, E) F(int32_t, mttid) F(std::vector<Param>, params)
#define FIREBASE_FIELDS_MttRegisterResponsePacket(F, E) F(int32_t, mttid) E(status)
#define FIREBASE_FIELDS_MttUnregisterRequestPacket(F, E) F(int32_t, mttid)
#define FIREBASE_FIELDS_MttUnregisterResponsePacket(F, E) F(int32_t, mttid) E(status)
#define FIREBASE_FIELDS_MttSeatedPacket(F, E) F(int32_t, mttid) F(int32_t, tableid) F(int8_t, seat)
#define FIREBASE_FIELDS_MttPickedUpPacket(F, E) F(int32_t, mttid) F(int32_t, tableid) F(bool, keepwatching)
#define FIREBASE_FIELDS_NotifyRegisteredPacket(F, E) F(std::vector<int32_t>, tournaments)

// The two constructors with arguments.
#define FIREBASE_CTOR_PingPacket \
    explicit PingPacket(int id_) : id(id_) {}
// The member names repeat those of the field list, so renaming a field there means renaming it
// here. A class that declares a constructor gets no implicit default one, so creating an empty
// packet to read into needs a default constructor declared besides this.
#define FIREBASE_CTOR_LoginRequestPacket                                                                   \
    LoginRequestPacket(std::string user_, std::string password_, int operatorid_,                          \
                       std::vector<unsigned char> credentials_)                                            \
        : user(std::move(user_)), password(std::move(password_)), operatorid(operatorid_),                 \
          credentials(std::move(credentials_)) {}

// A new record goes after the records it holds: Param (5) before ParamFilter (6) and
// PlayerInfoPacket (13), and that before SeatInfoPacket (15). Ids 12 and 14 belong to messages, so
// a new id has to be checked against both lists.
#define FIREBASE_RECORD_CLASSES(X, XC) \
    X(5, Param)                        \
    X(6, ParamFilter)                  \
    X(13, PlayerInfoPacket)            \
    X(15, SeatInfoPacket)              \
    X(143, TableSnapshotPacket)        \
    X(144, TableUpdatePacket)          \
    X(148, TournamentSnapshotPacket)   \
    X(149, TournamentUpdatePacket)     \
    X(200, ProbeStamp)

// Ids have gaps (43 is followed by 60), so they do not serve as positions in the list. Each line
// but the last ends in a backslash, and a line comment inside would swallow the rest of the list,
// because lines are joined before comments are removed.
#define FIREBASE_MESSAGE_CLASSES(X, XC)     \
    X(0, VersionPacket)                     \
    X(1, GameVersionPacket)                 \
    X(2, GoodPacket)                        \
    X(3, BadPacket)                         \
    X(4, SystemMessagePacket)               \
    XC(7, PingPacket)                       \
    XC(10, LoginRequestPacket)              \
    X(11, LoginResponsePacket)              \
    X(12, LogoutPacket)                     \
    X(14, ForcedLogoutPacket)               \
    X(16, PlayerQueryRequestPacket)         \
    X(17, PlayerQueryResponsePacket)        \
    X(18, SystemInfoRequestPacket)          \
    X(19, SystemInfoResponsePacket)         \
    X(30, JoinRequestPacket)                \
    X(31, JoinResponsePacket)               \
    X(32, WatchRequestPacket)               \
    X(33, WatchResponsePacket)              \
    X(34, UnwatchRequestPacket)             \
    X(35, UnwatchResponsePacket)            \
    X(36, LeaveRequestPacket)               \
    X(37, LeaveResponsePacket)              \
    X(38, TableQueryRequestPacket)          \
    X(39, TableQueryResponsePacket)         \
    X(40, CreateTableRequestPacket)         \
    X(41, CreateTableResponsePacket)        \
    X(42, InvitePlayersRequestPacket)       \
    X(43, NotifyInvitedPacket)              \
    X(60, NotifyJoinPacket)                 \
    X(61, NotifyLeavePacket)                \
    X(62, NotifySeatedPacket)               \
    X(63, NotifyWatchingPacket)             \
    X(64, KickPlayerPacket)                 \
    X(80, TableChatPacket)                  \
    X(100, GameTransportPacket)             \
    X(101, ServiceTransportPacket)          \
    X(103, LocalServiceTransportPacket)     \
    X(104, MttTransportPacket)              \
    X(105, EncryptedTransportPacket)        \
    X(120, JoinChatChannelRequestPacket)    \
    X(121, JoinChatChannelResponsePacket)   \
    X(122, LeaveChatChannelPacket)          \
    X(123, NotifyChannelChatPacket)         \
    X(124, ChannelChatPacket)               \
    X(142, LobbyQueryPacket)                \
    X(145, LobbySubscribePacket)            \
    X(146, LobbyUnsubscribePacket)          \
    X(147, TableRemovedPacket)              \
    X(150, TournamentRemovedPacket)         \
    X(151, LobbyObjectSubscribePacket)      \
    X(152, LobbyObjectUnsubscribePacket)    \
    X(153, TableSnapshotListPacket)         \
    X(154, TableUpdateListPacket)           \
    X(155, TournamentSnapshotListPacket)    \
    X(156, TournamentUpdateListPacket)      \
    X(170, FilteredJoinTableRequestPacket)  \
    X(171, FilteredJoinTableResponsePacket) \
    X(172, FilteredJoinCancelRequestPacket) \
    X(173, FilteredJoinCancelResponsePacket) \
    X(174, FilteredJoinTableAvailablePacket) \
    X(201, ProbePacket)                     \
    X(205, MttRegisterRequestPacket)        \
    X(206, MttRegisterResponsePacket)       \
    X(207, MttUnregisterRequestPacket)      \
    X(208, MttUnregisterResponsePacket)     \
    X(209, MttSeatedPacket)                 \
    X(210, MttPickedUpPacket)               \
    X(211, NotifyRegisteredPacket)

// A caller that treats all classes alike can pass the same macro for X and XC. With the two groups
// swapped, NotifySeatedPacket would hold a TableSnapshotPacket by value before that class is
// defined, which does not compile.
#define FIREBASE_CLASSES(X, XC)     \
    FIREBASE_RECORD_CLASSES(X, XC) \
    FIREBASE_MESSAGE_CLASSES(X, XC)
