#pragma once
// Files: the asset root the game's relative paths are read from, and the writable folder.
// Asset paths stay inside the asset root: a path that climbs out of it is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Back to the folders the environment gives: FERNWICK3_ASSETS (else the project's assets/)
    // and FERNWICK3_DATA (else $XDG_DATA_HOME/fernwick3/, else ~/.local/share/fernwick3/).
    // A command-line option then overrides them with the setters.
    void resetToDefaults();

    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return _assetRoot; }
    // The folder the game may write to; ends with '/'. Created on first use.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

    // The full path of an asset, or "" when the path is refused (absolute, or climbs out).
    std::string fullPathForFilename(const std::string& relativePath) const;
    // The file a path names for reading: an absolute path inside the writable folder as it is,
    // anything else as an asset path; "" when refused.
    std::string fullPathForReading(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;

private:
    FileUtils();

    std::string _assetRoot;
    std::string _writablePath;
};

} // namespace eng
