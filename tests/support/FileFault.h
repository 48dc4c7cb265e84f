#pragma once
// Failures a settings file must outlive, made and undone for real: no file
// descriptor left, a file that cannot grow, a read-only folder. The process
// limits are meant for a child process (runInChild), so none leaks into the
// rest of a suite.

#include <sys/resource.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class FileFault {
public:
    enum Kind { NoDescriptors, FileCannotGrow, ReadOnlyFolder };
    // folder holds the file of fileName, which ReadOnlyFolder locks as well.
    FileFault(Kind kind, std::string folder, std::string fileName = "settings.sqlite");

    bool apply();
    void lift();

    // Makes folder and folder/fileName read-only, or writable again. Root
    // writes through file modes, so there the immutable flag is used.
    static bool lockFolder(const std::string& folder, const std::string& fileName, bool on);
    // Whether lockFolder works here (it may not for root on some file
    // systems); leaves the folder writable.
    static bool canLockFolder(const std::string& folder, const std::string& fileName);

private:
    Kind _kind;
    std::string _folder;
    std::string _fileName;
    rlimit _saved{};
    std::vector<int> _fillers;
};

// Runs body in a forked child that ends with its result, without exit
// handlers; gives that result, or -1 when the child did not end normally.
int runInChild(const std::function<int()>& body);

}  // namespace testsupport
