#pragma once
// A fresh folder under $TMPDIR for one test, removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fwtest {

class TempDir {
public:
    TempDir()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fw-test-XXXXXX";
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // A path inside the folder; ends with '/' when name does.
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

} // namespace fwtest
