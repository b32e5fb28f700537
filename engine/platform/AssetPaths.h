#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folders searched, in order, for content files. By default: the folders named in
// SKYSTUNT_ASSETS (separated by ':'), or else the source tree's assets/ compiled in; then
// the build tree's assets/, where content generated at build time is written, so the
// source tree stays free of it.
class AssetPaths {
public:
    // An explicit list, used exactly as given (tests, tools); replaces the default search.
    static void SetRoots(std::vector<std::string> roots);
    // Back to the default search.
    static void ResetRoots();
    static std::vector<std::string> Roots();

    // The first existing regular file "<root>/<relativePath>". A path that is absolute or
    // climbs out with ".." is refused (none): content names never leave the asset roots.
    static std::optional<std::string> Find(std::string_view relativePath);
    static bool IsSafeRelativePath(std::string_view relativePath);
};

}  // namespace engine
