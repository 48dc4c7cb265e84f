/*
 * Passes two results from the Java side on to the server: a login credential through the session
 * and a purchase through the socket sender.
 */
#include "platform/HandlerAndroidCallC.h"

#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "messages/SocketSend.h"
#include "network/LoginManager.h"
#include "platform/JsonUtil.h"

void HandlerAndroidCallC::LoginFacebook(std::string credential) {
    GamePlayManager* session = GamePlayManager::getInstance();
    // Token and flag are set before the login starts, because loginGame receives only the host.
    session->tokenFacebook = std::move(credential);
    session->isLoginFacebook = true;
    const std::string host = session->curGameIp;
    LoginManager::loginGame(host);
}

void HandlerAndroidCallC::handleIAPRespone(std::string json) {
    rapidjson::Document doc;
    // Both members must be texts; a missing one drops the whole answer.
    if (!JsonUtil::parse(json, doc) || !doc.IsObject() || !JsonUtil::isString(doc, "signedData") ||
        !JsonUtil::isString(doc, "signature")) {
        engine::log("IAP answer is not a purchase record; nothing sent");
        return;
    }
    SocketSend::sendIAPResult(JsonUtil::getString(doc, "signedData"), JsonUtil::getString(doc, "signature"));
}
