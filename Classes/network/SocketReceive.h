#pragma once
// Turns each packet received from the game server into client actions. The
// socket registers the one instance with the packet manager; packets arrive
// on the main thread, one per dispatch tick.
//
// Game messages (the JSON text of a game transport packet) are held in the
// session's delayed game-event queue while a table shows a result; a message
// handled at once or replayed by the queue's tick is mirrored, counted,
// passed through the fields common to all games and routed by the current
// game id to that game's dispatcher.

#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "styx/PacketHandler.h"

class SocketReceive : public styx::PacketHandler {
public:
    // Installs the replay of held game messages on the session record.
    SocketReceive();
    // Handles the packet by its class; true for every packet. The packet
    // stays the caller's.
    bool handlePacket(styx::ProtocolObject* packet) override;
    ~SocketReceive() override = default;

    // Handles one game message: mirror, round counters, common fields,
    // routing. Called by the queue's tick (arrival hands its parsed document
    // on to handleGameMessage).
    static void handleGameTransportPacketWithStr(std::string text);
    // The text with a bare "Name" / "NName" value quoted and one blank after
    // each comma removed (see GamePacketHold::repair).
    static std::string newString(std::string text);
    // Points the session record's replay at handleGameTransportPacketWithStr
    // (again after a test reset the record).
    static void installGamePacketHandler();

    // Records the leave reason of an "ltable" about the player or the open table.
    void handleGameTransportPacketLogStr(std::string text);
    // Shows a "chattable" on the open table at once; true when its sender or
    // target is seated there, so the message is handled at once too.
    bool checkHandleEvtChat(std::string text);

    // Parses a game message, repairing it once when it does not parse; true
    // for an object with a text "evt".
    static bool parseGameMessage(std::string_view text, rapidjson::Document& doc);

    // Round counters of a slot spin: called by the machine once per spin,
    // when it takes the spin's result (a repeated or late answer counts
    // nothing).
    static void countSlotView();

private:
    // Answers with a ping carrying the same id.
    void handlePingPacket(styx::ProtocolObject* packet);
    void handleLoginResponsePacket(styx::ProtocolObject* packet);
    void handleForcedLogoutPacket(styx::ProtocolObject* packet);
    void handleJoinResponsePacket(styx::ProtocolObject* packet);
    void handleLeaveResponsePacket(styx::ProtocolObject* packet);
    void handleGameTransportPacket(styx::ProtocolObject* packet);
    void handleServiceTransportPacket(styx::ProtocolObject* packet);
    void handleTableSnapshotPacket(styx::ProtocolObject* packet);

    // The steps of a refused and of an accepted login answer.
    // False when the refusal started the next login itself.
    bool handleLoginFailure(int code, const std::string& message);
    void handleLoginSuccess(int pid, const std::string& profile);

    // The steps above on a message parsed once (parsed: parseGameMessage's
    // answer; doc its document).
    void takeLeaveReason(bool parsed, const rapidjson::Document& doc);
    bool handleChat(bool parsed, const rapidjson::Document& doc);
    static void handleGameMessage(std::string_view text, bool parsed, rapidjson::Document& doc);

    // Round counters of a "finish".
    static void countFinish(const rapidjson::Document& doc);
    // The current game's dispatcher; false for a game id outside the table.
    static bool route(int gameId, const rapidjson::Document& doc);
};
