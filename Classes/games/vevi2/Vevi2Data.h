#pragma once
// The message dispatcher of the Vevi2 table (game 1001): every game message
// of that game reaches it once the common fields are handled, on arrival or
// replayed by the delayed queue. One table of evt to handler, filled in one
// place; each handler works on the open Vevi2View. No state of its own.
// Main thread only.

#include <rapidjson/document.h>

class Vevi2View;

class Vevi2Data {
public:
    static void vevi2Data(const rapidjson::Value& document);

    using Doc = rapidjson::Value;
    static void handleVevi2ViewTable(const Doc& doc, Vevi2View* view);
    static void handleVevi2CreateTable(const Doc& doc, Vevi2View* view);
    static void handleVevi2ReadyTable(const Doc& doc, Vevi2View* view);
    static void handleVevi2JoinTable(const Doc& doc, Vevi2View* view);
    static void handleVevi2Reconnect(const Doc& doc, Vevi2View* view);
    static void handleVevi2LeaveTable(const Doc& doc, Vevi2View* view);
    static void handleVevi2Banher(const Doc& doc, Vevi2View* view);
    static void handleVevi2OptionBanher(const Doc& doc, Vevi2View* view);
    static void handleVevi2BocBai(const Doc& doc, Vevi2View* view);
    static void hanleVevi2SetupBoc(const Doc& doc, Vevi2View* view);
    static void handleVevi2VeviVevi(const Doc& doc, Vevi2View* view);
    static void handleVevi2ChipToBanh(const Doc& doc, Vevi2View* view);
    static void handleVevi2Check3Card(const Doc& doc, Vevi2View* view);
    static void handleVevi2StartGame(const Doc& doc, Vevi2View* view);
    static void handleVevi2DatCuoc(const Doc& doc, Vevi2View* view);
    static void handleVevi2StartDealer(const Doc& doc, Vevi2View* view);
    static void handleVevi2Finish(const Doc& doc, Vevi2View* view);
    static void handleVevi2UpdateMony(const Doc& doc, Vevi2View* view);
    static void handleVevi2UAG(const Doc& doc, Vevi2View* view);
    static void handleVevi2TipDealer(const Doc& doc, Vevi2View* view);
    static void handleVevi2BeforeStart(const Doc& doc, Vevi2View* view);
    static void handleVevi2TimeOut(const Doc& doc, Vevi2View* view);
};
