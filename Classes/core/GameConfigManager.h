#pragma once
// The client configuration record: what the downloaded configuration, the
// login profile, the Java side and the service messages told the client, the
// flags screens leave for each other, and the gates computed from them. One
// instance for the process; main thread only. The fields are in
// GameConfigFields.

#include <string>
#include <vector>

#include "core/GameConfigFields.h"
#include "engine/scene/Node.h"
#include "frontend/KetDataConfig.h"

class GameConfigManager : public engine::Node, public GameConfigFields {
public:
    static GameConfigManager* getInstance();

    // Start-up information requests to the Java side.
    void getInfoGame();
    // Asks the Java side to check the network again; always true.
    bool checkInternetConnection();
    bool isDisableGame(int gameId) const;
    // Fill disableGames / disableGamesByUser from "id;id;..." (each item must
    // end with ";").
    void parseDisableGame(std::string text);
    void parseDfsByUser(std::string text);
    // Restores the session's current game and server from the key-value store.
    void setValueDefault();
    // Replaces the bet levels from a JSON array.
    void handleLtvData(std::string json);
    void checkStateNet();
    void resetStateNT();
    bool isShowP();

    // The disabled-games rule: every item followed by ";", read as an int.
    static std::vector<int> parseGameIdList(const std::string& text);

    // Back to the start values (tests begin from a new process's record).
    void resetForTests();

    KetDataConfig* ketDataConfig;  // owned, created by the constructor

private:
    GameConfigManager();
    ~GameConfigManager() override;
};
