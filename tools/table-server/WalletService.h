#pragma once
// The wallet's service requests at the local table server: the chip safe
// (idevt 300, 301, 302, 500), cash-out ("cashOut", "cashOutHistory",
// "rejectCashout", "useCard") and football betting ("datafootball",
// "betfootball"). Balances are kept per client link, starting from the
// player's money; every move is checked against them.

#include <rapidjson/document.h>

#include "TableServer.h"

namespace tableserver {

class WalletService {
public:
    // Answers a wallet request; false when the request is not the wallet's.
    static bool answer(TableLink& link, const rapidjson::Document& request);
};

}  // namespace tableserver
