#pragma once
// What a replaced file hands on to its successor beyond owner and mode: its
// access ACL and extended attributes. A build without them (the web player's,
// whose files live in memory and have none) keeps only owner and mode.

namespace runtime {

// Gives the file `to` the whole access ACL of the file `from` (also a plain
// one, replacing any ACL inherited from the folder) and every extended
// attribute but the system's own. False when one of them cannot be given.
bool KeepExtendedAttributes(int from, int to);

} // namespace runtime
