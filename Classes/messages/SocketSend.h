#pragma once
// Senders of the requests to the game server. Built so far: the service
// envelope; the request builders come with the server message layer.

#include <rapidjson/document.h>

#include <string>

#include "protocol/Packets.h"

class SocketSend {
public:
    // The server's one service contract.
    static constexpr const char* kServiceContract = "com.corvix.services.api.ServiceContract";

    // Sends a service request: its compact UTF-8 text goes to the server at
    // once (dropped while disconnected); the log line and the telemetry
    // mirror leave passwords, tokens and receipts out.
    static void sendService(const rapidjson::Value& request);
    // The envelope of a service request's JSON text.
    static com_cubeia_firebase_io_protocol::ServiceTransportPacket buildServicePacket(const std::string& json);

    // A copy of the request without password, token and receipt members.
    static void redactedCopy(const rapidjson::Value& request, rapidjson::Document& out);
};
