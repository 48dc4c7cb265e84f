/*
 * Works out which asset files have to exist, from the string literals in source files and from
 * rule files, and sorts them by kind into a plan. The two reading steps only store what they find:
 * literals with the identifier before them, and rules for filling patterns, joining folders,
 * describing atlases and captions. build then passes each candidate through addPath, which expands
 * placeholders and files the results by extension. The rules are consulted only at that point, so
 * sources and rule files can be read in either order, but all before build.
 */
#include "AssetPlan.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace placeholder {

namespace {

// Fails only when the file cannot be opened; an empty file succeeds with empty text.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string lowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder name, so "v1.2/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Splits at any white space and knows no quoting, so a rule's pattern or path cannot contain a
// space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
bool isIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A path is safe to write under the pack folder: relative, no "..".
bool safeRelative(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Only a whole component counts: "a/../b.png" is refused, "a..b.png" is not.
        if (part == "..") return false;
    }
    return true;
}

// Both sides must lie in 1 to 4096. The outputs may already be changed when this returns false.
bool parseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

}  // namespace

// Reads either a range or a comma list: "2..4" gives 2, 3, 4 and "a,b" gives a, b. Text with ".."
// is never read as a list, so a range that is reversed, malformed or longer than 10000 values
// gives an empty set.
std::vector<std::string> PlanBuilder::parseSet(const std::string& text) {
    std::vector<std::string> out;
    const size_t dots = text.find("..");
    if (dots != std::string::npos) {
        int from = 0, to = -1;
        if (std::sscanf(text.c_str(), "%d..%d", &from, &to) == 2 && to >= from && to - from < 10000) {
            for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
        }
        return out;
    }
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// Counts %d, %i and %s. SIZE_MAX is a marker, not a count, and callers must test for it. A percent
// sign at the very end has no letter after it and counts as plain text.
size_t PlanBuilder::placeholderCount(const std::string& pattern) {
    size_t count = 0;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        const char c = pattern[i + 1];
        if (c == 'd' || c == 'i' || c == 's') {
            ++count;
            ++i;
        } else {
            return SIZE_MAX;  // a placeholder we do not fill (%lld, %avaNO% ...)
        }
    }
    return count;
}

// Builds every combination, taking one set for each placeholder from left to right. "a%d_%s" with
// {0,1} and {x,y} gives a0_x, a0_y, a1_x, a1_y. Surplus sets are ignored; too few sets, or an
// empty one that is used, give no result.
std::vector<std::string> PlanBuilder::expand(const std::string& pattern,
                                             const std::vector<std::vector<std::string>>& sets) {
    const size_t count = placeholderCount(pattern);
    if (count == SIZE_MAX || sets.size() < count) return {};
    // Starts with one empty string, because each step extends the strings already there and an
    // empty list would stay empty.
    std::vector<std::string> out{""};
    size_t set = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == 'd' || pattern[i + 1] == 'i' || pattern[i + 1] == 's');
        if (!placeholder) {
            for (std::string& s : out) s += pattern[i];
            continue;
        }
        std::vector<std::string> next;
        for (const std::string& s : out)
            for (const std::string& v : sets[set]) next.push_back(s + v);
        out.swap(next);
        ++set;
        ++i;
    }
    return out;
}

// Walks the text once, skipping comments so that names quoted in them are not collected, and
// stores each string literal with the identifier it is assigned to.
bool PlanBuilder::addCatalogueSource(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            // Stops on the line break, and the loop's own step moves past it.
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
            continue;
        }
        if (text[i] != '"') continue;
        std::string value;
        size_t j = i + 1;
        for (; j < text.size() && text[j] != '"'; ++j) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the literal.
            if (text[j] == '\\' && j + 1 < text.size()) ++j;
            value += text[j];
        }
        // The identifier assigned: NAME = "..." or NAME{"..."} or NAME("...").
        std::string identifier;
        // Walks backwards from the opening quote over spaces, one '=', '{' or '(', more spaces and
        // then the name. In NAME{"a", "b"} only "a" gets the identifier, since a comma stands
        // before "b".
        size_t k = i;
        while (k > 0 && std::isspace(static_cast<unsigned char>(text[k - 1]))) --k;
        if (k > 0 && (text[k - 1] == '=' || text[k - 1] == '{' || text[k - 1] == '(')) {
            --k;
            while (k > 0 && std::isspace(static_cast<unsigned char>(text[k - 1]))) --k;
            size_t end = k;
            while (k > 0 && isIdentifierChar(text[k - 1])) --k;
            identifier = text.substr(k, end - k);
        }
        _literals.push_back(Literal{identifier, value});
        // Moves to the closing quote, which would otherwise be taken as the start of another
        // literal.
        i = j;
    }
    return true;
}

// Reads one rule per line and stops at the first bad one, reporting file and line. Rules stored
// before that line stay in the builder.
bool PlanBuilder::addRules(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The atlas that @frame lines add to. It starts empty for each file, so frames cannot continue
    // an atlas from an earlier file.
    Atlas* atlas = nullptr;
    auto bad = [&](const char* why) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        // A '#' starts a comment anywhere in the line, even inside a caption's text.
        if (hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (w[0] == "@animations") {
            _animations.insert(_animations.end(), w.begin() + 1, w.end());
        } else if (w[0] == "@fill") {
            if (w.size() < 3) return bad("@fill needs a pattern and a set");
            std::vector<std::vector<std::string>> sets;
            for (size_t i = 2; i < w.size(); ++i) sets.push_back(parseSet(w[i]));
            // The key is the pattern's exact text, which addPath looks up with the whole path. A
            // later @fill for the same pattern replaces the earlier one.
            _fills[w[1]] = sets;
        } else if (w[0] == "@folder") {
            if (w.size() != 4) return bad("@folder needs a folder, a prefix and extensions");
            _folders.push_back(FolderRule{w[1], w[2], parseSet(w[3])});
        } else if (w[0] == "@atlas") {
            if (w.size() < 2 || !safeRelative(w[1])) return bad("@atlas needs a relative plist path");
            Atlas a;
            a.plist = w[1];
            // The width is held within 64 to 4096, and text that is not a number becomes 64.
            if (w.size() > 2) a.maxWidth = std::max(64, std::min(4096, std::atoi(w[2].c_str())));
            _atlases.push_back(a);
            atlas = &_atlases.back();
        } else if (w[0] == "@frame") {
            int fw = 0, fh = 0;
            if (!atlas) return bad("@frame before any @atlas");
            if (w.size() < 3 || !parseSize(w[1], fw, fh)) return bad("@frame needs WxH and a name");
            std::vector<std::vector<std::string>> sets;
            for (size_t i = 3; i < w.size(); ++i) sets.push_back(parseSet(w[i]));
            // A plain name is used as it stands. A pattern with an unsupported placeholder goes to
            // expand too, comes back empty and is reported below.
            const std::vector<std::string> names =
                placeholderCount(w[2]) == 0 ? std::vector<std::string>{w[2]} : expand(w[2], sets);
            if (names.empty()) return bad("@frame pattern without values");
            for (const std::string& n : names) atlas->frames.push_back(Frame{n, fw, fh});
        } else if (w[0] == "@caption") {
            if (w.size() < 3 || !safeRelative(w[1])) return bad("@caption needs a relative path and a text");
            // The text was split into words, so it is joined again with single spaces.
            std::string text = w[2];
            for (size_t i = 3; i < w.size(); ++i) text += " " + w[i];
            _captions[w[1]] = text;
            // A captioned path is planned even if no source file names it.
            _extraPaths.push_back(w[1]);
        } else if (w[0][0] == '@') {
            return bad("unknown rule");
        } else {
            _extraPaths.push_back(w[0]);
        }
    }
    return true;
}

// Expands a path that holds placeholders, then files each result by its extension. Folders and
// unlisted extensions are passed over without being counted.
void PlanBuilder::addPath(const std::string& path, AssetPlan& plan) {
    if (path.empty() || path.back() == '/') return;
    std::vector<std::string> concrete;
    const size_t count = placeholderCount(path);
    if (count == 0) {
        concrete.push_back(path);
    } else {
        // A @fill rule for this exact path wins over the default numbers.
        auto fill = _fills.find(path);
        std::vector<std::vector<std::string>> sets;
        if (fill != _fills.end()) {
            sets = fill->second;
        } else if (count != SIZE_MAX) {
            for (size_t i = 0, seen = 0; i + 1 < path.size() && seen < count; ++i) {
                if (path[i] != '%') continue;
                // Stopping here leaves fewer sets than placeholders, so expand returns nothing and
                // the pattern is counted as skipped.
                if (path[i + 1] == 's') break;  // words need a rule
                // Without a rule each number placeholder runs from 0 to 13, so "card%d.png" gives
                // card0.png to card13.png.
                sets.push_back(parseSet("0..13"));
                ++seen;
                ++i;
            }
        }
        concrete = expand(path, sets);
        if (concrete.empty()) {
            ++plan.skippedPatterns;
            return;
        }
    }
    for (const std::string& p : concrete) {
        // Checked after the expansion, because the filled-in values become part of the path.
        if (!safeRelative(p)) continue;
        const std::string ext = lowerExtension(p);
        if (ext == "png" || ext == "jpg" || ext == "jpeg") {
            plan.images.insert(p);
        } else if (ext == "json") {
            // JSON files under config/ are left out; the 7 is the length of that prefix.
            if (p.compare(0, 7, "config/") != 0) plan.skeletons.insert(p);
        } else if (ext == "ttf" || ext == "otf") {
            plan.ttfFonts.insert(p);
        } else if (ext == "fnt") {
            plan.bitmapFonts.insert(p);
        } else if (ext == "plist") {
            bool known = false;
            // Atlases from the rules are in the plan before any path is added, so a described
            // atlas keeps its frames. The check also stops a repeated path from adding a second
            // default atlas.
            for (const Atlas& a : plan.atlases) known = known || a.plist == p;
            if (known) continue;
            if (p.compare(0, 10, "particles/") == 0) {
                plan.particles.insert(p);
            } else {
                // An atlas nobody described: one frame named after it.
                const size_t slash = p.find_last_of('/');
                std::string stem = p.substr(slash == std::string::npos ? 0 : slash + 1);
                // Cuts the six characters of ".plist", so "ui/cards.plist" gets one 64 by 64 frame
                // named "cards.png".
                stem = stem.substr(0, stem.size() - 6);
                Atlas a;
                a.plist = p;
                a.frames.push_back(Frame{stem + ".png", 64, 64});
                plan.atlases.push_back(a);
            }
        }
    }
}

// Copies the rule data first, since addPath checks the plan's atlases, then adds the literals and
// last the extra paths.
AssetPlan PlanBuilder::build() {
    AssetPlan plan;
    plan.atlases = _atlases;
    plan.animations = _animations;
    plan.captions = _captions;
    if (plan.animations.empty()) plan.animations.push_back("animation");
    for (const Literal& literal : _literals) {
        const std::string& v = literal.value;
        if (v.empty() || v.back() == '/') continue;
        // Names a folder rule claims are joined to its folder.
        const std::string ext = lowerExtension(v);
        bool claimed = false;
        for (const FolderRule& rule : _folders) {
            // The identifier must begin with the rule's prefix. An empty prefix matches every
            // literal, including those without an identifier.
            if (literal.identifier.compare(0, rule.prefix.size(), rule.prefix) != 0) continue;
            for (const std::string& e : rule.extensions) {
                if (e != ext) continue;
                // Folder and name are joined without a separator, so the rule's folder has to end
                // with a slash. The loops go on after a match, and a literal that several rules
                // claim is added under each folder.
                addPath(rule.dir + v, plan);
                claimed = true;
            }
        }
        // Other bare names are frame names or parts joined at run time.
        if (!claimed && v.find('/') != std::string::npos) addPath(v, plan);
    }
    // Paths from the rule files are complete already, so no folder rule applies to them.
    for (const std::string& p : _extraPaths) addPath(p, plan);
    return plan;
}

}  // namespace placeholder
