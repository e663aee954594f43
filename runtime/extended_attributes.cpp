#include "runtime/extended_attributes.h"

#include <acl/libacl.h>
#include <cerrno>
#include <string_view>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <vector>

namespace runtime {

namespace {

// The whole access ACL, also a plain one: it replaces any ACL that the new file
// inherited from its folder. A file system without ACLs has only the mode to keep.
bool KeepAcl(int from, int to)
{
    acl_t acl = ::acl_get_fd(from);
    if (!acl)
        return errno == ENOTSUP;
    const bool kept = ::acl_set_fd(to, acl) == 0 || (errno == ENOTSUP && ::acl_extended_fd(from) != 1);
    ::acl_free(acl);
    return kept;
}

// A list of attribute names or an attribute's value, asked for until the size holds.
template <typename Ask>
bool AskWhole(std::vector<char>& bytes, Ask ask)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ask(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = ask(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// Every extended attribute but the system's own (the ACL among them, kept above).
// A value the new file already holds, such as a security label given at
// creation, needs no permission to keep.
bool KeepAttributes(int from, int to)
{
    std::vector<char> names;
    if (!AskWhole(names, [&](char* list, std::size_t size) { return ::flistxattr(from, list, size); }))
        return errno == ENOTSUP;
    std::vector<char> value;
    std::vector<char> present;
    for (std::size_t start = 0; start < names.size();) {
        const std::string_view name(names.data() + start);
        start += name.size() + 1;
        if (name.empty() || name.starts_with("system."))
            continue;
        const char* key = name.data();
        if (!AskWhole(value, [&](char* bytes, std::size_t size) { return ::fgetxattr(from, key, bytes, size); }))
            return false;
        if (AskWhole(present, [&](char* bytes, std::size_t size) { return ::fgetxattr(to, key, bytes, size); })
            && present == value)
            continue;
        if (::fsetxattr(to, key, value.data(), value.size(), 0) != 0)
            return false;
    }
    return true;
}

} // namespace

bool KeepExtendedAttributes(int from, int to)
{
    return KeepAcl(from, to) && KeepAttributes(from, to);
}

} // namespace runtime
