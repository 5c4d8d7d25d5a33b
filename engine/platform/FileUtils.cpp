/*
 * Turns the paths the game uses into full file names, and reads, writes and removes whole files.
 * Two folder strings are the shared state, both stored in the form withSlash gives, so joining and
 * prefix tests are plain string work. The read calls go through fullPathForReading, which settles
 * the root a path belongs to and answers "" for a refused one. The write and remove calls take a
 * full path as it is and add no root.
 */
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace fs = std::filesystem;

namespace eng {

namespace {
// Folders are kept absolute, so a later change of the working directory moves nothing.
std::string withSlash(std::string dir)
{
    // An empty name skips both steps and stays empty, so it does not turn into "/". Otherwise
    // "data/../save" under "/home/u" becomes "/home/u/save/".
    if (!dir.empty()) {
        std::error_code ec;
        const fs::path absolute = fs::absolute(dir, ec);
        if (!ec)
            dir = absolute.lexically_normal().string();
    }
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// An environment variable that is set to something.
const char* envValue(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string defaultAssetRoot()
{
    if (const char* dir = envValue("FERNWICK3_ASSETS"))
        return withSlash(dir);
    return withSlash(std::string(FW_SOURCE_DIR) + "/assets");
}

std::string defaultWritablePath()
{
    if (const char* dir = envValue("FERNWICK3_DATA"))
        return withSlash(dir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return withSlash(std::string(xdg) + "/fernwick3");
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/fernwick3");
    return withSlash(fs::temp_directory_path().string() + "/fernwick3");
}

// Whether a relative path leaves its root through "..". Read as plain text: asset paths are
// resolved for every picture and layout the game shows.
bool climbsOut(const std::string& relative)
{
    // The depth below the root after each part; under zero means the path is above the root.
    // "a/../b" goes 1, 0, 1 and stays in, "a/../../b" goes 1, 0, -1 and is refused. Empty parts
    // and "." do not count.
    int depth = 0;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        const std::string_view part(relative.data() + start, end - start);
        if (part == "..") {
            if (--depth < 0)
                return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return false;
}
} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() { resetToDefaults(); }

void FileUtils::resetToDefaults()
{
    _assetRoot = defaultAssetRoot();
    _writablePath = defaultWritablePath();
}

void FileUtils::setAssetRoot(const std::string& dir) { _assetRoot = withSlash(dir); }

void FileUtils::setWritablePath(const std::string& dir) { _writablePath = withSlash(dir); }

std::string FileUtils::getWritablePath()
{
    std::error_code ec;
    // A failed creation is not reported here; it shows when a file in the folder cannot be opened.
    fs::create_directories(_writablePath, ec);
    return _writablePath;
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath) const
{
    if (relativePath.empty())
        return "";
    if (relativePath.front() == '/' || climbsOut(relativePath))
        return "";
    return _assetRoot + relativePath;
}

std::string FileUtils::fullPathForReading(const std::string& path) const
{
    // The slash at the end makes the prefix test respect folder borders: with "/d/game/" as the
    // writable folder, "/d/game2/x" does not match. A path that climbs out, such as
    // "/d/game/../x", falls through and is refused below for its leading slash.
    if (!_writablePath.empty() && path.rfind(_writablePath, 0) == 0 &&
        !climbsOut(path.substr(_writablePath.size())))
        return path;
    return fullPathForFilename(path);
}

bool FileUtils::isFileExist(const std::string& path) const
{
    const std::string full = fullPathForReading(path);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const
{
    const std::string full = fullPathForReading(path);
    // Only regular files: reading a folder or a device through a stream throws or never ends.
    std::error_code ec;
    if (full.empty() || !fs::is_regular_file(full, ec))
        return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    // The last block comes up short and fails the read, yet its bytes count: 20000 bytes arrive as
    // 16384, then 3616, then a read of 0 ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<size_t>(in.gcount()));
    // Reaching the end sets the fail bit too, so only the bad bit tells a real read error.
    if (in.bad())
        return std::nullopt;
    return text;
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& path) const
{
    auto text = getStringFromFile(path);
    if (!text)
        return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing pushes out what is still buffered, so a failure there is seen by the test below and
    // not lost in the destructor.
    out.close();
    return static_cast<bool>(out);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const
{
    return writeStringToFile(std::string(data.begin(), data.end()), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const
{
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(fullPath, ec);
}

} // namespace eng
