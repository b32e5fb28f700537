#pragma once

#include <string>

namespace engine {

// Where the player's data lives when no --data-dir is given.
class DataDirectory {
public:
    // $XDG_DATA_HOME/skystunt, else $HOME/.local/share/skystunt (relative paths in either
    // variable are ignored, as the XDG rules ask); empty when no home is known at all.
    static std::string Default();
};

}  // namespace engine
