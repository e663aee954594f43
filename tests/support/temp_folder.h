#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class TempFolder {
public:
    // In the system's folder for temporary files, or in within.
    TempFolder();
    explicit TempFolder(const std::filesystem::path& within);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The name inside the folder; "" is the folder with a trailing separator.
    std::string File(const std::string& name) const;

    // Writes the file whole and returns its name in the folder.
    std::string Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

    // Names of every entry in the folder.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

} // namespace test_support
