#pragma once
// roommap's command line: `roommap VERB [options] ARGS`.

#include "runtime/installation.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace roommap {

// Runs the verb that arguments (program name first, each as the system's bytes)
// ask for and returns the exit status: 0 done, 1 the map, the JSON or a file
// failed, 2 the command line is wrong. File names are used as given, also when
// they are not valid UTF-8; "-" names standard input. Every failure is one line
// on err that starts with "roommap: ". Never throws. installation is that of
// roommap's own place: the map the game plays, as --help names it, and what
// publish takes by default; nothing when it is not known. outDescriptor is the
// descriptor out writes to, when it is one: no verb writes a file, or prints,
// over a file it reads.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   const std::optional<runtime::Installation>& installation = std::nullopt, int outDescriptor = -1);

} // namespace roommap
