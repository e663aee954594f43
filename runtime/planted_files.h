#pragma once
// Writing into a file that another user planted in a shared folder, by the rule
// the kernel applies to opens that may create where fs.protected_regular=2 and
// fs.protected_fifos=1: in a sticky folder that others (or, for a regular file,
// its group) may write, an existing regular file or FIFO is written only when it
// belongs to the writer or to the folder's owner. Applied to every open for
// writing, it holds where those settings are off and for opens that never
// create, so nobody can have a map, a saved game or a transcript written into a
// file of theirs that they read.

namespace runtime {

// 0 when the file open at descriptor, which lies in the folder open at folder,
// may be written into; EACCES when the rule refuses it; the system's error when
// either cannot be looked at.
int MayWriteIntoExisting(int folder, int descriptor);

} // namespace runtime
