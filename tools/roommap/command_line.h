#pragma once
// roommap's command line: `roommap VERB [options] ARGS`.

#include <QStringList>

#include <ostream>

namespace roommap {

// Runs the verb that arguments (program name first) ask for and returns the exit
// status: 0 done, 1 the map, the JSON or a file failed, 2 the command line is wrong.
// Every failure is one line on err that starts with "roommap: ". Never throws.
int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

} // namespace roommap
