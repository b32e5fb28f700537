/*
 * Builds the path of the game's data folder from the environment, falling back to the user
 * database for the home folder. It only puts the name together and creates nothing on disk.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kGameFolder = "skystunt";

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

std::string Home() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // getpwuid returns null when the user has no entry.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

}  // namespace

std::string DataDirectory::Default() {
    std::string base = AbsoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = Home();
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    return base + "/" + kGameFolder;
}

}  // namespace engine
