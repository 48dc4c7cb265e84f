#pragma once
// A small reader of XML property lists, written for atlases and particle
// files: dict, array, key, string, integer, real, true, false, date and data
// (base64), the five named entities and numeric character references,
// comments, CDATA, the XML declaration and DOCTYPE. Nesting is capped at 256
// levels. A broken document yields false and one log line, never a crash.

#include <string>

#include "engine/assets/PlistValue.h"

namespace engine {

class Plist {
public:
    // Parses a whole document (a <plist> element, or a bare value). On failure
    // `out` is left NONE and one line is logged; `error`, when given, gets the
    // reason with its line number.
    static bool parse(const std::string& text, PlistValue& out, std::string* error = nullptr);
    // Reads the file through FileUtils. A missing or broken file is logged once
    // per name.
    static bool parseFile(const std::string& name, PlistValue& out);

    // The same parse without any log line.
    static bool parseQuiet(const std::string& text, PlistValue& out, std::string* error);
};

}  // namespace engine
