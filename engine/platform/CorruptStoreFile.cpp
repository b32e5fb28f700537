/*
 * Renames a store file and its companions to a free name built from the time. The name is settled
 * for all of them before the first rename, so the moved files still belong together by their
 * suffixes.
 */
#include "engine/platform/CorruptStoreFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The empty suffix stands for the store file itself, so it is moved first.
constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

std::string Timestamp(std::int64_t unixMillis) {
    std::time_t seconds = std::time_t(unixMillis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    char millis[8];
    // The padding keeps names in time order: 1005 ms gives second 1 and ".005Z".
    std::snprintf(millis, sizeof millis, ".%03dZ", int(unixMillis % 1000));
    return std::string(text) + millis;
}

bool Taken(const std::string& base) {
    for (const char* companion : kCompanions) {
        std::error_code ec;
        // symlink_status: a dangling link still occupies the name.
        if (fs::exists(fs::symlink_status(base + companion, ec))) return true;
    }
    return false;
}

}  // namespace

std::string MoveCorruptStoreAside(const std::string& file, std::int64_t unixMillis,
                                  std::string* error) {
    const std::string stem = file + ".corrupt-" + Timestamp(unixMillis);
    std::string aside = stem;
    // The first name has no number, so the second one tried ends in "-2".
    for (int counter = 2; Taken(aside); ++counter) aside = stem + "-" + std::to_string(counter);

    for (const char* companion : kCompanions) {
        const std::string from = file + companion;
        std::error_code ec;
        // Companions need not exist; an absent one is no failure.
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, aside + companion, ec);
        if (ec) {
            *error = "cannot move " + from + " to " + aside + companion + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace engine
