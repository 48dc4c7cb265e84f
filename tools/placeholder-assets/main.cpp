// Writes the placeholder asset pack: a stand-in for every picture, atlas,
// skeleton and font the app names, so the desktop host and the screen tests
// have something to load and draw. Run by the build; nothing it writes is
// kept in the repository.
//
// usage: vevi_placeholder_assets --out DIR [--catalogue FILE]... [--rules FILE]... [--labels on|off]
//
// --labels on (or VEVI_PLACEHOLDER_LABELS=1 in the environment) draws every
// picture as a bold tile naming its file and size, for debugging layouts.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetPlan.h"
#include "PackWriter.h"

namespace {

namespace fs = std::filesystem;

// Marks a folder as ours, so a rerun may empty it.
const char* const kMarker = ".placeholder-pack";

int usage() {
    std::fprintf(stderr,
                 "usage: vevi_placeholder_assets --out DIR [--catalogue FILE]... [--rules FILE]... [--labels on|off]\n");
    return 2;
}

bool prepareFolder(const fs::path& out) {
    std::error_code ec;
    if (fs::exists(out, ec)) {
        if (!fs::is_directory(out, ec)) {
            std::fprintf(stderr, "placeholder-assets: %s is not a folder\n", out.string().c_str());
            return false;
        }
        if (!fs::is_empty(out, ec) && !fs::exists(out / kMarker, ec)) {
            std::fprintf(stderr, "placeholder-assets: %s holds files that are not a placeholder pack; not touching it\n",
                         out.string().c_str());
            return false;
        }
        fs::remove_all(out, ec);
    }
    fs::create_directories(out, ec);
    return fs::is_directory(out, ec);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> catalogues, rules;
    placeholder::PaintStyle style;
    if (const char* env = std::getenv("VEVI_PLACEHOLDER_LABELS")) style.fullLabels = *env && std::string(env) != "0";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--out") {
            out = argv[++i];
        } else if (a == "--catalogue") {
            catalogues.push_back(argv[++i]);
        } else if (a == "--rules") {
            rules.push_back(argv[++i]);
        } else if (a == "--labels") {
            const std::string v = argv[++i];
            if (v != "on" && v != "off") return usage();
            style.fullLabels = v == "on";
        } else {
            return usage();
        }
    }
    if (out.empty()) return usage();

    placeholder::PlanBuilder builder;
    for (const std::string& file : rules) {
        if (!builder.addRules(file)) {
            std::fprintf(stderr, "placeholder-assets: cannot use the rules in %s\n", file.c_str());
            return 1;
        }
    }
    for (const std::string& file : catalogues) {
        // The catalogue may not exist yet in a young checkout: the rules alone still make a pack.
        if (!builder.addCatalogueSource(file)) std::fprintf(stderr, "placeholder-assets: skipping %s\n", file.c_str());
    }
    const placeholder::AssetPlan plan = builder.build();

    const fs::path root(out);
    if (!prepareFolder(root)) return 1;
    placeholder::PackWriter writer(root.string(), style);
    if (!writer.write(plan)) return 1;
    std::ofstream marker(root / kMarker);
    marker << "placeholder asset pack: " << plan.images.size() << " pictures, " << plan.atlases.size() << " atlases, "
           << plan.skeletons.size() << " skeletons, " << plan.ttfFonts.size() << " fonts, "
           << plan.bitmapFonts.size() << " bitmap fonts, " << plan.particles.size() << " emitters\n";
    std::printf("placeholder-assets: %zu files into %s (%zu pictures, %zu atlases, %zu skeletons; %zu patterns "
                "without values skipped)\n",
                writer.filesWritten(), root.string().c_str(), plan.images.size(), plan.atlases.size(),
                plan.skeletons.size(), plan.skippedPatterns);
    return 0;
}
