/*
 * Holds the object types that level files may name, in one list searched by name; the game's own
 * table is filled by the four family functions on first use.
 */
#include "game/level/LevelObjectFactories.h"

#include <algorithm>
#include <utility>

const LevelObjectFactories& LevelObjectFactories::Game() {
    static const LevelObjectFactories table = [] {
        LevelObjectFactories t;
        RegisterTrackPieces(t);
        RegisterPickableObjects(t);
        RegisterHazardObjects(t);
        RegisterMarkerObjects(t);
        return t;
    }();
    return table;
}

// A replaced entry keeps its position, so the order that Names returns does not change.
void LevelObjectFactories::Register(LevelObjectType type) {
    auto same = std::find_if(types_.begin(), types_.end(),
                             [&](const LevelObjectType& t) { return t.name == type.name; });
    if (same != types_.end())
        *same = std::move(type);
    else
        types_.push_back(std::move(type));
}

// The pointer leads into types_, so a later Register may leave it dangling; fill the table before
// keeping results.
const LevelObjectType* LevelObjectFactories::Find(std::string_view name) const {
    auto it = std::find_if(types_.begin(), types_.end(),
                           [&](const LevelObjectType& t) { return t.name == name; });
    return it == types_.end() ? nullptr : &*it;
}

std::vector<std::string> LevelObjectFactories::Names(LevelObjectType::Kind kind) const {
    std::vector<std::string> names;
    for (const LevelObjectType& t : types_)
        if (t.kind == kind) names.push_back(t.name);
    return names;
}
