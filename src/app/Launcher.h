#pragma once
// What `lexiloop` does from its arguments to its exit code: parse the command line, open the
// player's profile, build the desktop platform services and the Game, run the chosen mode.
// Exit codes: 0 done, 1 the mode cannot run, 2 usage error, 3 the profile cannot be used.
#include <iosfwd>

namespace lexiloop {

class Launcher {
public:
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace lexiloop
