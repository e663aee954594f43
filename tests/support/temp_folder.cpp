/*
 * Makes a uniquely named folder for a test, turns plain names into paths inside it for writing,
 * reading and listing, and deletes the whole tree when the object goes out of scope.
 */
#include "tests/support/temp_folder.h"

#include "tests/support/file_bytes.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace test_support {

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path())
{
}

TempFolder::TempFolder(const std::filesystem::path& within)
{
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
    // afterwards it holds the real name.
    std::string pattern = (within / "quorrin-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const
{
    return (path_ / name).string();
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    WriteFile(File(name), bytes);
    return File(name);
}

std::string TempFolder::Read(const std::string& name) const
{
    return ReadFile(File(name));
}

std::vector<std::string> TempFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace test_support
