#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/CourseLine.h"
#include "game/level/LevelFields.h"

class LevelBuild;
struct PlacedObject;

// One kind of thing a level file places, by its type name: the fields it reads, the events
// content may bind on it, the components a binding may call on it, and how it is built.
struct LevelObjectType {
    enum class Kind {
        Piece,   // a stretch of track in the course, laid after the one before it
        Object,  // placed on the course by distance along it
    };

    std::string name;
    using Fail = std::function<void(std::string_view field, std::string_view why)>;

    Kind kind = Kind::Object;
    std::vector<FieldSpec> fields;
    std::vector<std::string> events;   // onTriggerEnter ...
    std::vector<std::string> carries;  // component types on its object, for bindings
    // Pieces: the stretch of course it lays, from its checked fields and the level's deck
    // width (for pieces whose width is not their own).
    std::function<CourseLine::Shape(const LevelFields&, float deckWidth)> shape;
    // Checks between fields that each passed on their own (an end after its start ...).
    std::function<void(const LevelFields&, const Fail&)> check;
    std::function<void(const PlacedObject&, LevelBuild&)> build;
};

// The registration table: each type name a level file may use, with its factory. A new kind
// of level object is one more entry.
class LevelObjectFactories {
public:
    // The game's table: every track piece, pickable, hazard and marker.
    static const LevelObjectFactories& Game();

    // Replaces an entry of the same name.
    void Register(LevelObjectType type);
    const LevelObjectType* Find(std::string_view name) const;
    // The names of one kind, in registration order (for messages).
    std::vector<std::string> Names(LevelObjectType::Kind kind) const;

private:
    std::vector<LevelObjectType> types_;
};

// The entries of each family, registered by Game().
void RegisterTrackPieces(LevelObjectFactories& table);
void RegisterPickableObjects(LevelObjectFactories& table);
void RegisterHazardObjects(LevelObjectFactories& table);
void RegisterMarkerObjects(LevelObjectFactories& table);
