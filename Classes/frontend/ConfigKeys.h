#pragma once
// The member names of the configuration documents and the payment channel
// names that are shared with the server and the wallet screens. They are
// settings (the host settings' "config_keys" and "edition"), read here in one
// place.

#include <string>

#include "core/HostSettings.h"

class ConfigKeys {
public:
    // Store document lists in document order: 0 store products, 1 second
    // channel, 2..4 partner lists A, B, C.
    static const std::string& storeList(int index);
    // Group name of the second channel's flat list.
    static const std::string& storePartner2();
    // Payment page: 0 flag, 1 URL, 2 second flag, 3 prefix.
    static const std::string& paymentPage(int index);
    // Channel key names by channel number (1, 3, 4, 5, 7); "" for others.
    static const std::string& channel(int number);
    static const std::string& storeChannel();
    static const std::string& agencyChannel();
    // The further edition whose store products are named by price.
    static const std::string& editionPackage();
    static const std::string& editionProductPrefix();

private:
    static const ConfigKeyNames& names() { return HostSettings::getInstance()->getConfigKeys(); }
};
