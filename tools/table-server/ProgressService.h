#pragma once
// The reward and settings popups' requests on the local table server: the
// reward values and the gold mails of the free-chips popup and their claims,
// the daily-bonus claim, the running offers and the piggy bank of the offer
// popup, the money asked after each claim, the verified phone
// number and a shared picture. All of it only while VEVI_DEMO_PROGRESS is set
// in the environment (the progress demo), which also puts a pending daily
// bonus into the login profile; otherwise these requests get no answer.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "TableServer.h"

namespace tableserver {

// Whether the environment asks for the progress demo's answers.
bool progressDemo();
// Answers one service request; false when evt is not one of these (or the
// progress demo is off).
bool answerProgressRequest(TableLink& link, const std::string& evt, const rapidjson::Document& request);
// The login profile's daily-bonus fields, when the environment asks for them.
void addProgressLoginFields(rapidjson::Writer<rapidjson::StringBuffer>& profile);

}  // namespace tableserver
