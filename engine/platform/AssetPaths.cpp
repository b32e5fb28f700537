/*
 * Turns a content name into the path of a file by trying a list of root folders in order. The list
 * is either one set explicitly or one built afresh from the environment and the compiled-in
 * folders at each request. A mutex guards the explicit list, and Roots returns a copy, so Find
 * searches the disk without holding the lock.
 */
#include "engine/platform/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

// Set by the build for this file only; empty when a build names no such folder.
#ifndef SKYSTUNT_SOURCE_ASSETS_DIR
#define SKYSTUNT_SOURCE_ASSETS_DIR ""
#endif
#ifndef SKYSTUNT_BUILD_ASSETS_DIR
#define SKYSTUNT_BUILD_ASSETS_DIR ""
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

struct RootsState {
    std::mutex mutex;
    // No value means the default search; an empty list is a real setting, with which nothing is
    // found.
    std::optional<std::vector<std::string>> explicitRoots;
};

RootsState& State() {
    static RootsState state;
    return state;
}

// Skips empty names and repeats, so a folder keeps its first and highest place.
void AddRoot(std::vector<std::string>& roots, std::string root) {
    if (!root.empty() && std::find(roots.begin(), roots.end(), root) == roots.end())
        roots.push_back(std::move(root));
}

std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    const char* fromEnv = std::getenv("SKYSTUNT_ASSETS");
    if (fromEnv && *fromEnv) {
        std::string_view list = fromEnv;
        while (!list.empty()) {
            // Without another colon the rest of the list is one entry: "a::b" gives "a", an empty
            // entry that AddRoot drops, and "b".
            size_t colon = std::min(list.find(':'), list.size());
            AddRoot(roots, std::string(list.substr(0, colon)));
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    } else {
        AddRoot(roots, SKYSTUNT_SOURCE_ASSETS_DIR);
    }
    AddRoot(roots, SKYSTUNT_BUILD_ASSETS_DIR);
    return roots;
}

}  // namespace

void AssetPaths::SetRoots(std::vector<std::string> roots) {
    std::lock_guard lock(State().mutex);
    State().explicitRoots = std::move(roots);
}

void AssetPaths::ResetRoots() {
    std::lock_guard lock(State().mutex);
    State().explicitRoots.reset();
}

std::vector<std::string> AssetPaths::Roots() {
    std::lock_guard lock(State().mutex);
    return State().explicitRoots ? *State().explicitRoots : DefaultRoots();
}

bool AssetPaths::IsSafeRelativePath(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\0') != std::string_view::npos) return false;
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
    for (const fs::path& part : fs::path(relativePath))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> AssetPaths::Find(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    for (const std::string& root : Roots()) {
        fs::path candidate = fs::path(root) / relativePath;
        std::error_code ec;
        // With an error code instead of an exception, a root that cannot be read counts as a miss
        // and the next is tried.
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

}  // namespace engine
