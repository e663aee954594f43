#pragma once
// Following the symbolic links of a file name that is about to be written, by
// the rule the kernel applies where fs.protected_symlinks is on: a link in a
// sticky folder that anyone may write (such as /tmp) is followed only when it
// belongs to the one who follows it or to the folder's owner. Applied here as
// well, it holds where the setting is off, and for links that a writer resolves
// itself to make a temporary beside the file they name.

#include <string>

namespace runtime {

// The name of the file that writing fileName reaches: every link on the way
// followed, a dangling last one included (the writer then creates what it
// names). Returns 0, or the system's error: ELOOP for a loop or too many links,
// EACCES for a link the rule does not let the caller follow.
int FollowLinksToWrite(const std::string& fileName, std::string& reached);

} // namespace runtime
