#pragma once
// The client against the fake game server on 127.0.0.1: the login screen
// under the root node, the socket's 0.1 s dispatch and the game-packet
// handler installed, the login port pointed at the server. Waits on the
// reader thread are bounded wall-clock polls; game time moves only when the
// Director steps.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/CoreTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/HostSettings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "fakeserver/FakeGameServer.h"
#include "frontend/LoginView.h"
#include "network/LoginManager.h"
#include "network/Socket.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

class ClientFlowTest : public ::testing::Test {
protected:
    void SetUp() override { startClient("SIGNID-0123456789"); }
    void TearDown() override { stopClient(); }

    void startClient(const std::string& signid) {
        env = std::make_unique<CoreTestEnv>();
        scene = env->driver().runEmptyScene();
        ui = GameUIManager::getInstance();
        ui->rootNode = engine::Node::create();
        scene->addChild(ui->rootNode, 10);
        ui->loginView = LoginView::create();
        ui->rootNode->addChild(ui->loginView);
        session = GamePlayManager::getInstance();
        session->curGameIp = "127.0.0.1";
        session->curGameId = 8802;
        session->listDelayEvt.emplace_back(0.f);
        GameConfigManager::getInstance()->deviceId = "dev1";
        env->writable().write("settings.json", R"({"signid":")" + signid + "\"}");
        HostSettings::getInstance()->loadFromFile(env->writable().path() + "/settings.json");
        LoginManager::serverPort = server.port();
        socket = Socket::getInstance();
        socket->scheduleDispatch();
        SocketReceive::installGamePacketHandler();
        UiCallLog::clear();
    }
    void stopClient() {
        if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
        socket->emptyRequestQueue();
        LoginManager::serverPort = 4123;
        UiCallLog::clear();
        env.reset();
    }

    // Sends frames and steps the Director until the client has handled count of them.
    void deliver(const fakeserver::Bytes& bytes, int count = 1) {
        ASSERT_TRUE(server.send(bytes));
        int handled = 0;
        for (int i = 0; i < 500 && handled < count; ++i) {
            if (socket->responseQueueSize() > 0) {
                env->driver().advance(0.1f);
                ++handled;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        ASSERT_EQ(handled, count);
    }
    // The login frame on the connection the server has just taken: the
    // connect runs off the main thread and its result is handed back to it,
    // so the Director steps until the frame arrives (a bounded poll).
    bool awaitLoginFrame(fakeserver::Frame* login = nullptr) {
        for (int i = 0; i < 300; ++i) {
            fakeserver::Frame frame;
            if (server.expectFrame(frame, 10)) {
                if (login != nullptr) *login = frame;
                return frame.classId == 10;
            }
            env->driver().step();
        }
        return false;
    }
    // Takes the client's next connection and its login frame.
    bool acceptLogin(fakeserver::Frame* login = nullptr) { return server.accept() && awaitLoginFrame(login); }

    // An account login of "ann" answered with profile (a login profile reply).
    void loginWithProfile(const std::string& profile) {
        session->userName = "ann";
        session->password = "pw-secret";
        LoginManager::loginGame("127.0.0.1");
        fakeserver::Frame frame;
        ASSERT_TRUE(acceptLogin(&frame)) << server.failure();
        deliver(fakeserver::packets::loginResponse("ann", 42, 0, 0, "", profile));
    }

    // The next game request of evt the client sends; other frames are passed over.
    rapidjson::Document request(const std::string& evt) {
        rapidjson::Document doc;
        for (int i = 0; i < 20; ++i) {
            fakeserver::Frame frame;
            if (!server.expectFrame(frame)) break;
            if (frame.classId != 100) continue;
            fakeserver::Fields fields(frame.body);
            int32_t tableId = 0, pid = 0;
            std::string data;
            if (!fields.i32(tableId) || !fields.i32(pid) || !fields.bytes(data)) continue;
            if (JsonUtil::parse(data, doc) && JsonUtil::getString(doc, "evt") == evt) return doc;
        }
        ADD_FAILURE() << "no \"" << evt << "\" request: " << server.failure();
        doc.SetObject();
        return doc;
    }

    fakeserver::FakeGameServer server;
    std::unique_ptr<CoreTestEnv> env;
    engine::Scene* scene = nullptr;
    GameUIManager* ui = nullptr;
    GamePlayManager* session = nullptr;
    Socket* socket = nullptr;
};
