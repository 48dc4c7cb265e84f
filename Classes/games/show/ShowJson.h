#pragma once
// The message dispatcher of the Show table (game 8808): one table of evt to
// handler that turns each game message into calls on the open Show table
// screen. Every key is read through the checked accessors; a message missing
// a key it needs is dropped with one log line. Stateless; main thread only.

#include <rapidjson/document.h>

class ShowView;

class ShowJson {
public:
    static void handleShowGameData(const rapidjson::Value& document);
    // Adds a "chattable" message to the table's chat history.
    static void chatTableEvt(const rapidjson::Value& document, ShowView* view);
};
