#pragma once
// Placeholder picture sizes by name: the first rule whose test matches the
// lower-cased path decides (see SizeTable.cpp for the table).

#include <string>

namespace placeholder {

struct PictureSize {
    const char* kind;
    int width;
    int height;
};

PictureSize sizeForPath(const std::string& path);

}  // namespace placeholder
