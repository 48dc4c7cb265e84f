#pragma once
// A fresh folder under the system temp dir, removed with its contents on
// destruction.

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // path() + "/" + name
    std::string file(const std::string& name) const;
    // Writes bytes to path()/name, creating folders on the way, and tells
    // FileUtils the files changed (as any writer outside it must).
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string _path;
};

}  // namespace testsupport
