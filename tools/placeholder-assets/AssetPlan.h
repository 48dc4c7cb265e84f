#pragma once
// What the placeholder pack holds, worked out from the resource catalogue's
// sources (every string literal, with the identifier it is assigned to) and
// the rules file (extra paths, pattern fills, folders, atlases, animation
// names).

#include <map>
#include <set>
#include <string>
#include <vector>

namespace placeholder {

struct Frame {
    std::string name;
    int width = 0;
    int height = 0;
};

struct Atlas {
    std::string plist;
    int maxWidth = 1024;
    std::vector<Frame> frames;
};

struct AssetPlan {
    std::set<std::string> images;     // .png / .jpg
    std::set<std::string> skeletons;  // .json
    std::set<std::string> ttfFonts;   // .ttf / .otf
    std::set<std::string> bitmapFonts;
    std::set<std::string> particles;  // emitter plists
    std::vector<Atlas> atlases;
    std::vector<std::string> animations;
    std::map<std::string, std::string> captions;  // path -> text a picture shows (game names)
    size_t skippedPatterns = 0;
};

class PlanBuilder {
public:
    // Reads the literals of a C++ source; false when it cannot be read.
    bool addCatalogueSource(const std::string& path);
    // Reads the rules file; false (with a message on stderr) on a bad line.
    bool addRules(const std::string& path);
    AssetPlan build();

    // "a,b,c" or "1..13" (exposed for tests of the tool).
    static std::vector<std::string> parseSet(const std::string& text);
    // Every filling of the pattern's placeholders (%d, %i, %s) by the sets in
    // order; an empty result when a placeholder has no set.
    static std::vector<std::string> expand(const std::string& pattern, const std::vector<std::vector<std::string>>& sets);
    static size_t placeholderCount(const std::string& pattern);

private:
    struct Literal {
        std::string identifier;
        std::string value;
    };
    struct FolderRule {
        std::string dir;
        std::string prefix;
        std::vector<std::string> extensions;
    };
    void addPath(const std::string& path, AssetPlan& plan);

    std::vector<Literal> _literals;
    std::vector<std::string> _extraPaths;
    std::map<std::string, std::vector<std::vector<std::string>>> _fills;
    std::vector<FolderRule> _folders;
    std::vector<Atlas> _atlases;
    std::vector<std::string> _animations;
    std::map<std::string, std::string> _captions;
};

}  // namespace placeholder
