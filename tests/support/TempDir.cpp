/*
 * Gives a test its own folder and tells the engine's FileUtils whenever files in it are written or
 * removed.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/FileUtils.h"

namespace testsupport {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so the string must be modifiable.
    std::string pattern = (std::filesystem::temp_directory_path() / "vevi-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
    engine::FileUtils::getInstance()->filesChanged();
}

std::string TempDir::file(const std::string& name) const { return _path + "/" + name; }

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = file(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    // Closing flushes the bytes before FileUtils is told.
    out.close();
    engine::FileUtils::getInstance()->filesChanged();
}

}  // namespace testsupport
