#pragma once
// The lobby's social requests of the local table server: mail lists,
// conversations, private messages, friends, look-ups, the world and VIP
// chat, chip transfers and table invitations, with a few pushes of their own
// (a ticker line and the standing text, a new mail, the other side of a
// conversation). Answers are fixed demo data.

#include <rapidjson/document.h>

#include <string>

#include "TableServer.h"

namespace tableserver {

class SocialService {
public:
    // Answers one service request through link; false when evt and idevt
    // name none of the social requests.
    static bool answer(const rapidjson::Document& request, TableLink& link);
};

}  // namespace tableserver
