/*
 * Looks up configured names by position or by channel number and answers a request outside the
 * known range with one shared empty string, so that the accessors can return references without
 * copying.
 */
#include "frontend/ConfigKeys.h"

namespace {
const std::string kNone;
}

const std::string& ConfigKeys::storeList(int index) {
    return index >= 0 && index < 5 ? names().storeLists[static_cast<size_t>(index)] : kNone;
}

const std::string& ConfigKeys::storePartner2() { return names().storePartner2; }

const std::string& ConfigKeys::paymentPage(int index) {
    return index >= 0 && index < 4 ? names().paymentPage[static_cast<size_t>(index)] : kNone;
}

const std::string& ConfigKeys::channel(int number) {
    // Channel numbers have gaps while the names are packed: channel 5 reads entry 3, and 2 or 6
    // gets the empty string.
    switch (number) {
        case 1: return names().channels[0];
        case 3: return names().channels[1];
        case 4: return names().channels[2];
        case 5: return names().channels[3];
        case 7: return names().channels[4];
        default: return kNone;
    }
}

const std::string& ConfigKeys::storeChannel() { return names().storeChannel; }
const std::string& ConfigKeys::agencyChannel() { return names().agencyChannel; }
const std::string& ConfigKeys::editionPackage() { return names().editionPackage; }
const std::string& ConfigKeys::editionProductPrefix() { return names().editionProductPrefix; }
