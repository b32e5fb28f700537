#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

// What a field of a placed level object may hold.
enum class FieldType {
    Number,   // a number
    Integer,  // a whole number
    Bool,
    Text,
    Vector,      // [x, y, z]
    VectorList,  // [[x, y, z], ...], at least two
};

// The checks a number or whole number must pass besides its type.
enum class FieldRange {
    Any,
    Positive,     // above 0
    NonNegative,  // 0 or more
    CoursePlace,  // metres along the course: from 0 to the course's length
};

using FieldValue =
    std::variant<float, int, bool, std::string, engine::Vector3, std::vector<engine::Vector3>>;

// One field a type of level object reads: a required field has no fallback unless it is
// optional, in which case an absent field stays absent and the builder decides (the level's
// own deck width, say).
struct FieldSpec {
    std::string name;
    FieldType type = FieldType::Number;
    std::optional<FieldValue> fallback;  // none: required, unless optional
    FieldRange range = FieldRange::Any;
    bool optional = false;
    // For Text: the values allowed (empty: any).
    std::vector<std::string> choices;

    static FieldSpec Required(std::string name, FieldType type, FieldRange range = FieldRange::Any);
    static FieldSpec Number(std::string name, float fallback, FieldRange range = FieldRange::Any);
    static FieldSpec Whole(std::string name, int fallback, FieldRange range = FieldRange::Any);
    static FieldSpec Flag(std::string name, bool fallback);
    static FieldSpec Choice(std::string name, std::string fallback,
                            std::vector<std::string> choices);
    static FieldSpec Optional(std::string name, FieldType type, FieldRange range = FieldRange::Any);
};

// The checked fields of one placed object, by name. Reads of a field the object's type
// declares always succeed once the file has loaded; a field that is absent (an optional
// one) reads as the fallback given to the read.
class LevelFields {
public:
    void Set(std::string name, FieldValue value) { values_[std::move(name)] = std::move(value); }
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }

    float Number(std::string_view name, float fallback = 0) const;
    int Integer(std::string_view name, int fallback = 0) const;
    bool Bool(std::string_view name, bool fallback = false) const;
    std::string Text(std::string_view name, std::string_view fallback = {}) const;
    engine::Vector3 Vector(std::string_view name, engine::Vector3 fallback = {0, 0, 0}) const;
    std::vector<engine::Vector3> Vectors(std::string_view name) const;

private:
    template <class T>
    const T* Find(std::string_view name) const {
        auto it = values_.find(name);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }

    std::map<std::string, FieldValue, std::less<>> values_;
};
