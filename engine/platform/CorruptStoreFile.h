#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Moves a damaged database file and its "-wal" and "-shm" companions to
// "<file>.corrupt-<UTC date and time with milliseconds>", adding "-2", "-3", ... when that
// name (or one of its companions) is already taken, so the player's old data stays on disk
// and an earlier move is never overwritten. The stale "-wal" must go too: left behind, SQLite
// would replay it into the fresh database. Returns the new path of the file, or an empty
// string with the reason in *error when something could not be moved.
std::string MoveCorruptStoreAside(const std::string& file, std::int64_t unixMillis,
                                  std::string* error);

}  // namespace engine
