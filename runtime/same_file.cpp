/*
 * Stops a command whose output is the same regular file as one of its inputs. The output, given by
 * name or as an open descriptor, is reduced to an identity; the inputs are looked up by name until
 * one shares it, and that one is named in the error.
 */
#include "runtime/same_file.h"

#include "runtime/errors.h"

#include <optional>
#include <sys/stat.h>

namespace runtime {

namespace {

// An inode number is unique only within its device, so both are compared.
struct Identity {
    dev_t Device;
    ino_t Inode;
};

std::optional<Identity> RegularFile(const struct stat& status)
{
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

std::optional<Identity> RegularFile(const std::string& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 ? RegularFile(status) : std::nullopt;
}

// The input that output is, or nothing.
const std::string* Clash(const std::optional<Identity>& output, const std::vector<std::string>& inputs)
{
    // An output that does not exist yet ends here, before any input is looked up.
    if (!output)
        return nullptr;
    for (const std::string& input : inputs) {
        const std::optional<Identity> read = RegularFile(input);
        if (read && read->Device == output->Device && read->Inode == output->Inode)
            return &input;
    }
    return nullptr;
}

std::string AlsoTheInput(const std::string& input)
{
    return "It is also the input \"" + FullPath(input) + "\"";
}

} // namespace

void RefuseOutputThatIsAnInput(const std::string& output, const std::vector<std::string>& inputs)
{
    if (const std::string* input = Clash(RegularFile(output), inputs))
        throw InOutError::CannotCreate(output, AlsoTheInput(*input));
}

void RefuseOutputThatIsAnInput(int descriptor, const std::string& shownName, const std::vector<std::string>& inputs)
{
    struct stat status {};
    // A descriptor that cannot be examined counts as no clash.
    if (::fstat(descriptor, &status) != 0)
        return;
    if (const std::string* input = Clash(RegularFile(status), inputs))
        throw InOutError("Cannot write to " + shownName + ". " + AlsoTheInput(*input));
}

} // namespace runtime
