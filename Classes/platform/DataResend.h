#pragma once
// One traffic-mirror record kept until the behaviour server's filter has
// arrived on a connection; then it is filtered and sent with the time at
// which it was made.

#include <cstdint>
#include <string>

struct DataResend {
    std::string data;  // the mirrored document without its secret members, compact JSON
    std::string name;  // packet name
    bool isSendData = false;
    bool isDetail = false;
    int64_t timestamp = 0;  // epoch milliseconds when the record was made
};
