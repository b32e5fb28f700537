/*
 * Makes the field descriptions a level object type declares and gives typed reads of the values a
 * file supplied. The factories differ in how they fill fallback and optional, and that pair
 * decides what an absent field means to the reader.
 */
#include "game/level/LevelFields.h"

#include <utility>

// No fallback and not optional: together these make an absent field a fault.
FieldSpec FieldSpec::Required(std::string name, FieldType type, FieldRange range) {
    return {std::move(name), type, std::nullopt, range, false, {}};
}

// The fallback is stored as a float to match FieldType::Number; the reader takes it out with
// std::get, which throws if the held type differs.
FieldSpec FieldSpec::Number(std::string name, float fallback, FieldRange range) {
    return {std::move(name), FieldType::Number, fallback, range, false, {}};
}

FieldSpec FieldSpec::Whole(std::string name, int fallback, FieldRange range) {
    return {std::move(name), FieldType::Integer, fallback, range, false, {}};
}

FieldSpec FieldSpec::Flag(std::string name, bool fallback) {
    return {std::move(name), FieldType::Bool, fallback, FieldRange::Any, false, {}};
}

FieldSpec FieldSpec::Choice(std::string name, std::string fallback,
                            std::vector<std::string> choices) {
    return {std::move(name), FieldType::Text, std::move(fallback),
            FieldRange::Any, false,           std::move(choices)};
}

// Also without a fallback, but the flag lets the field stay unset, so Has tells whether the file
// gave it.
FieldSpec FieldSpec::Optional(std::string name, FieldType type, FieldRange range) {
    return {std::move(name), type, std::nullopt, range, true, {}};
}

// Nothing is converted: a field stored as int reads here as the fallback, just like an absent one.
float LevelFields::Number(std::string_view name, float fallback) const {
    const float* value = Find<float>(name);
    return value ? *value : fallback;
}

int LevelFields::Integer(std::string_view name, int fallback) const {
    const int* value = Find<int>(name);
    return value ? *value : fallback;
}

bool LevelFields::Bool(std::string_view name, bool fallback) const {
    const bool* value = Find<bool>(name);
    return value ? *value : fallback;
}

std::string LevelFields::Text(std::string_view name, std::string_view fallback) const {
    const std::string* value = Find<std::string>(name);
    return value ? *value : std::string(fallback);
}

engine::Vector3 LevelFields::Vector(std::string_view name, engine::Vector3 fallback) const {
    const engine::Vector3* value = Find<engine::Vector3>(name);
    return value ? *value : fallback;
}

std::vector<engine::Vector3> LevelFields::Vectors(std::string_view name) const {
    const std::vector<engine::Vector3>* value = Find<std::vector<engine::Vector3>>(name);
    return value ? *value : std::vector<engine::Vector3>{};
}
