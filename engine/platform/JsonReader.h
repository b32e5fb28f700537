#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Reads typed fields out of a content file and names the place of every fault:
//   Objects/GameSettings.json: /configurations/playerConfig/deathTries: expected an integer,
//   found a string
//
// A read without a fallback is required: missing or mistyped, it records an error and returns
// zero (or empty). A read with a fallback is optional: absent or null, it returns the
// fallback; present with the wrong type, it still records an error. Readers made from one
// another share their errors, and below a missing record every read stays quiet (the record's
// absence is the error), so a loader reads everything, checks Ok() once and gives up with
// Errors() rather than run with half a configuration:
//
//   JsonReader root = JsonReader::FromResource("Objects/GameSettings");
//   JsonReader player = root.Object("configurations").Object("playerConfig");
//   config.deathTries = player.Int("deathTries");
//   config.topSpeed = player.Float("topSpeed", 40.0f);
//   config.controls = player.Enum("controls", {{"TouchScreen", Controls::TouchScreen},
//                                              {"SteeringWheel", Controls::SteeringWheel}},
//                                 Controls::TouchScreen);
//   for (const JsonReader& level : root.Array("levels")) config.levels.push_back(Read(level));
//   if (!root.Ok()) return nullptr;  // after logging root.Errors()
class JsonReader {
public:
    template <typename E>
    using Names = std::initializer_list<std::pair<std::string_view, E>>;

    // fileName is what error lines start with; a null document reads as a failed file.
    JsonReader(std::shared_ptr<const nlohmann::json> document, std::string fileName);
    // Through Resources::Load; a file that cannot be loaded leaves the reader failed (the log
    // has the reason) and its errors say so.
    static JsonReader FromResource(std::string_view path);

    // The field is present and not null.
    bool Has(std::string_view key) const;

    std::int32_t Int(std::string_view key) const;
    std::int32_t Int(std::string_view key, std::int32_t fallback) const;
    float Float(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string_view fallback) const;
    // An enum written by name: Enum<Controls>("controls", {{"TouchScreen", ...}, ...}).
    template <typename E>
    E Enum(std::string_view key, Names<E> names) const {
        return Pick(Field(key).EnumIndex(Labels(names), true), names, E{});
    }
    template <typename E>
    E Enum(std::string_view key, Names<E> names, E fallback) const {
        return Pick(Field(key).EnumIndex(Labels(names), false), names, fallback);
    }

    // A required record; for an optional one, ask Has first.
    JsonReader Object(std::string_view key) const;
    // A required list; each element is read with its own reader (path ".../key/3").
    std::vector<JsonReader> Array(std::string_view key) const;

    // This reader's own value, for the elements of a list of plain values.
    std::int32_t AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;

    // Records a loader's own check ("must be at least 1") against a field or this value.
    void Fail(std::string_view key, std::string_view message) const;
    void Fail(std::string_view message) const;

    bool Ok() const;
    const std::vector<std::string>& Errors() const;
    // The JSON pointer of this reader's value ("" for the whole document).
    const std::string& Path() const { return path_; }

private:
    struct Shared;

    JsonReader(std::shared_ptr<Shared> shared, const nlohmann::json* node, std::string path,
               bool quiet);
    JsonReader Field(std::string_view key) const;
    // The value when present and not null; otherwise none, reporting it when required.
    const nlohmann::json* Present(bool required, std::string_view expected) const;
    void Mismatch(std::string_view expected) const;
    void Report(const std::string& path, std::string_view message) const;
    std::optional<std::int32_t> IntValue(bool required) const;
    std::optional<float> FloatValue(bool required) const;
    std::optional<bool> BoolValue(bool required) const;
    std::optional<std::string> StringValue(bool required) const;
    std::optional<size_t> EnumIndex(const std::vector<std::string_view>& labels,
                                    bool required) const;

    template <typename E>
    static std::vector<std::string_view> Labels(Names<E> names) {
        std::vector<std::string_view> labels;
        for (const auto& name : names) labels.push_back(name.first);
        return labels;
    }
    template <typename E>
    static E Pick(std::optional<size_t> index, Names<E> names, E fallback) {
        return index ? (names.begin() + *index)->second : fallback;
    }

    std::shared_ptr<Shared> shared_;
    const nlohmann::json* node_ = nullptr;  // none: absent
    std::string path_;
    bool quiet_ = false;  // a parent is missing or mistyped: nothing more to report below it
};

}  // namespace engine
