#pragma once
// The reward and settings popups' requests on the local table server: the
// reward values and the gold mails of the free-chips popup and their claims,
// the daily-bonus claim (followed by the running offers), the piggy bank of
// the offer popup, the money asked after each claim, the verified phone
// number and a shared picture. With VEVI_DEMO_DAILY_BONUS set in the
// environment the login profile also holds a pending daily bonus.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "TableServer.h"

namespace tableserver {

// Answers one service request; false when evt is not one of these.
bool answerProgressRequest(TableLink& link, const std::string& evt, const rapidjson::Document& request);
// The login profile's daily-bonus fields, when the environment asks for them.
void addProgressLoginFields(rapidjson::Writer<rapidjson::StringBuffer>& profile);

}  // namespace tableserver
