#pragma once
// What a new file takes over from the file it replaces, so that replacing by
// rename changes nothing but the content. Used by AtomicFile only.

#include "runtime/save_calls.h"

#include <string>
#include <sys/stat.h>

namespace runtime {

// Gives the file `to` the owner, group, ACL and extended attributes of the file
// `from` (whose status is old), then its mode. Returns false when the owner,
// group, ACL or an attribute cannot be given: the caller then keeps the old file
// and writes into it. Throws InOutError, naming fileName, when the mode cannot be set.
bool KeepWhatTheOldFileHad(int from, const struct stat& old, int to, const std::string& fileName, const SaveCalls& calls);

} // namespace runtime
