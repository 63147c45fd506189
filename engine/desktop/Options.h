#pragma once
// The desktop program's command line.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Launch.h"

namespace eng::desktop {

struct ParseResult {
    enum Kind { RUN, HELP, VERSION, ERROR };
    Kind kind = RUN;
    std::string message;  // for ERROR: what was wrong, one line
};

// Reads `args` (without the program name) into `out`, which keeps its values for options that
// are not given. "--name value" and "--name=value" are both accepted; a later option wins.
ParseResult parseOptions(const std::vector<std::string>& args, LaunchOptions& out);

// The --help text, with the start scenes the game registered.
std::string helpText(const std::map<std::string, DevScene>& scenes);

// $XDG_DATA_HOME/bootbrawl/ when that variable holds an absolute path, else
// ~/.local/share/bootbrawl/ (with a trailing '/'). Empty when there is no home folder.
std::string defaultDataDir();

}  // namespace eng::desktop
