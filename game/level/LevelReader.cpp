/*
 * Turns the JSON text of a level into a LevelFile, or into a list of the faults found in it. Load
 * reads the file and hands its text to Parse, which builds the document and gives it to a
 * FileCheck. Faults are recorded on the readers while the walk goes on, so one pass can report
 * several, and a level comes back only when none was recorded. The walk has a fixed order: the
 * header starts the course line, the pieces lengthen it, places are then checked against its
 * length, and binding targets are checked last, when the ids are known.
 */
#include "game/level/LevelReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Bindings.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/JsonReader.h"
#include "engine/render/SkyMaterial.h"
#include "game/gameplay/GameplayBindings.h"
#include "game/level/LevelObjectFactories.h"

namespace {

using engine::JsonReader;
using json = nlohmann::json;
using Kind = LevelObjectType::Kind;

// A top-level field must be listed here as well as read below; otherwise a level that gives it is
// refused.
const std::set<std::string, std::less<>> kLevelFields = {
    "name",   "parTime", "completeDelay", "deckWidth",  "paint",   "start", "spawn",     "finish",
    "course", "objects", "objectives",    "racingLine", "scenery", "skies", "fogDensity"};

// The separator goes before each name but the first: blue and teal give "blue, teal".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

template <class Container>
std::string JoinedKeys(const Container& names) {
    return Joined(std::vector<std::string>(names.begin(), names.end()));
}

// Fields a reader's record holds that the caller does not know of.
void RejectUnknown(const json& record, const JsonReader& reader,
                   const std::set<std::string, std::less<>>& known, std::string_view whose) {
    // A value that is not a record has no fields to compare, so this check records nothing for it.
    if (!record.is_object()) return;
    for (const auto& [key, value] : record.items())
        if (!known.count(key))
            reader.Fail(key, "is not a field of " + std::string(whose) +
                                 " (its fields: " + JoinedKeys(known) + ")");
}

// The result points into record and lasts only as long as it does; null stands for both an absent
// key and a value that is no record.
const json* Member(const json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// [x, y, z], or none with the fault recorded.
std::optional<engine::Vector3> ReadVector(const JsonReader& reader, std::string_view key) {
    // The reader may already hold faults from other fields, so Ok() could not tell whether this
    // vector is good. Comparing the count before and after does.
    const std::size_t faults = reader.Errors().size();
    const std::vector<JsonReader> parts = reader.Array(key);
    if (reader.Errors().size() > faults) return std::nullopt;
    if (parts.size() != 3) {
        reader.Fail(key, "expected three numbers [x, y, z], found " + std::to_string(parts.size()));
        return std::nullopt;
    }
    // Checking the same reader again afterwards relies on faults of the parts landing in its list.
    const engine::Vector3 value(parts[0].AsFloat(), parts[1].AsFloat(), parts[2].AsFloat());
    if (reader.Errors().size() > faults) return std::nullopt;
    return value;
}

// [[x, y, z], ...] with at least two points, or none with the fault recorded. Read from the
// entry's record itself: a reader has no view of a list's lists.
std::optional<std::vector<engine::Vector3>> ReadVectors(const JsonReader& reader, const json* value,
                                                        std::string_view key) {
    std::vector<engine::Vector3> points;
    // A null value, for an absent key, makes good false at once, so the loop never touches it. The
    // first bad point also ends the loop, and the points gathered so far are dropped.
    bool good = value && value->is_array() && value->size() >= 2;
    for (std::size_t i = 0; good && i < value->size(); ++i) {
        const json& p = (*value)[i];
        good = p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() &&
               p[2].is_number();
        if (good) points.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    if (good) return points;
    reader.Fail(key, value ? "expected at least two points [[x, y, z], ...]"
                           : "missing (expected at least two points [[x, y, z], ...])");
    return std::nullopt;
}

// Records the fault itself and returns whether the value passed. courseLength counts only for
// CoursePlace, which is why callers checking other ranges pass 0. Both ends of the course are
// allowed.
bool InRange(const JsonReader& reader, std::string_view key, float value, FieldRange range,
             float courseLength) {
    switch (range) {
        case FieldRange::Any:
            return true;
        case FieldRange::Positive:
            if (value > 0) return true;
            reader.Fail(key, "must be above 0");
            return false;
        case FieldRange::NonNegative:
            if (value >= 0) return true;
            reader.Fail(key, "must not be below 0");
            return false;
        case FieldRange::CoursePlace:
            if (value >= 0 && value <= courseLength) return true;
            std::ostringstream why;
            why << "must be a place on the course, 0 to " << courseLength << " m";
            reader.Fail(key, why.str());
            return false;
    }
    return true;
}

void ReadField(const JsonReader& reader, const json& record, const FieldSpec& spec,
               float courseLength, LevelFields& fields) {
    const bool present = reader.Has(spec.name);
    if (!present && spec.optional) return;
    // An absent field with no fallback is still read through the reader below, because that read
    // is what records it as missing.
    const bool required = !present && !spec.fallback;
    switch (spec.type) {
        case FieldType::Number: {
            const float value =
                required || present ? reader.Float(spec.name) : std::get<float>(*spec.fallback);
            // Only values from the file are range checked. A fallback is taken as it is, so a type
            // that declares one outside its own range gets no message.
            if (present) InRange(reader, spec.name, value, spec.range, courseLength);
            fields.Set(spec.name, value);
            break;
        }
        case FieldType::Integer: {
            const int value =
                required || present ? reader.Int(spec.name) : std::get<int>(*spec.fallback);
            if (present) InRange(reader, spec.name, float(value), spec.range, courseLength);
            fields.Set(spec.name, value);
            break;
        }
        case FieldType::Bool:
            fields.Set(spec.name, required || present ? reader.Bool(spec.name)
                                                      : std::get<bool>(*spec.fallback));
            break;
        case FieldType::Text: {
            std::string value = required || present ? reader.String(spec.name)
                                                    : std::get<std::string>(*spec.fallback);
            // As with ranges, the fallback is not compared with the choices.
            if (present && !spec.choices.empty() &&
                std::find(spec.choices.begin(), spec.choices.end(), value) == spec.choices.end())
                reader.Fail(spec.name, "must be one of " + Joined(spec.choices));
            fields.Set(spec.name, std::move(value));
            break;
        }
        case FieldType::Vector:
            if (required || present) {
                // A faulty vector leaves the field unset; its fault already keeps the level from
                // being returned.
                if (auto value = ReadVector(reader, spec.name)) fields.Set(spec.name, *value);
            } else {
                fields.Set(spec.name, *spec.fallback);
            }
            break;
        case FieldType::VectorList:
            // Lists do not use a fallback: unless the field is optional, an absent list is
            // recorded as missing.
            if (auto value = ReadVectors(reader, Member(record, spec.name), spec.name))
                fields.Set(spec.name, std::move(*value));
            break;
    }
}

// The index counts from 0. An id or type that is not text is left out, so the label can be made
// before the entry has been checked.
std::string Label(const char* list, std::size_t index, const json& entry) {
    std::string label = std::string(list) + " " + std::to_string(index);
    if (const json* id = Member(entry, "id"); id && id->is_string())
        label += " \"" + id->get<std::string>() + "\"";
    if (const json* type = Member(entry, "type"); type && type->is_string())
        label += " (" + type->get<std::string>() + ")";
    return label;
}

// What the reader keeps of an entry until the whole file is known: its reader, to name the
// faults found last (targets, places), and one reader per binding.
struct Entry {
    JsonReader reader;
    std::vector<JsonReader> bindings;
};

// Checks one document, once: Run gathers everything in level_ and Finish moves it out, so an
// instance cannot be run again.
class FileCheck {
public:
    FileCheck(std::shared_ptr<const json> document, std::string fileName,
              const LevelObjectFactories& table)
        : document_(std::move(document)),
          fileName_(std::move(fileName)),
          table_(table),
          root_(document_, fileName_) {}

    std::optional<LevelFile> Run(std::vector<std::string>& errors) {
        level_.file = fileName_;
        // Nothing below can be looked up in a list or a bare value, so this one fault ends the
        // check.
        if (!document_->is_object()) {
            root_.Fail("expected a level: a record with name, parTime, course, ...");
            return Finish(errors);
        }
        RejectUnknown(*document_, root_, kLevelFields, "a level");
        // ReadHeader must come first because it sets the deck width and starts the line that
        // ReadPieces extends. Objects, racing line and ends need the finished length, and
        // CheckBindings needs the ids claimed by pieces, objects and objectives.
        ReadHeader();
        ReadPieces();
        ReadObjects();
        ReadObjectives();
        ReadRacingLine();
        ReadEnds();
        CheckBindings();
        return Finish(errors);
    }

private:
    void ReadHeader() {
        level_.name = root_.String("name");
        level_.parTime = root_.Float("parTime");
        // Checked only when given, so a missing par time is not reported a second time as out of
        // range.
        if (root_.Has("parTime"))
            InRange(root_, "parTime", level_.parTime, FieldRange::Positive, 0);
        level_.completeDelay = root_.Float("completeDelay", 2.0f);
        level_.deckWidth = root_.Float("deckWidth", 8.0f);
        InRange(root_, "deckWidth", level_.deckWidth, FieldRange::Positive, 0);
        const std::string paint = root_.String("paint", LevelFile::PaintNames().front());
        const auto& paints = LevelFile::PaintNames();
        // The position in the list is what gets stored: "teal" becomes 2. Without the field, the
        // first name is used and paint is 0.
        auto found = std::find(paints.begin(), paints.end(), paint);
        if (found == paints.end())
            root_.Fail("paint", "must be one of " + Joined(paints));
        else
            level_.paint = int(found - paints.begin());

        const JsonReader start = root_.Object("start");
        if (const json* record = Member(*document_, "start"))
            RejectUnknown(*record, start, {"at", "heading"}, "the start");
        if (auto at = ReadVector(start, "at")) level_.start = *at;
        level_.heading = start.Float("heading", 0.0f);

        if (root_.Has("scenery")) {
            const JsonReader scenery = root_.Object("scenery");
            if (const json* record = Member(*document_, "scenery"))
                RejectUnknown(*record, scenery, {"seed"}, "the scenery");
            const int seed = scenery.Int("seed", 1);
            // The sign is checked before the cast: -1 turned into a std::uint32_t would become
            // 4294967295.
            if (InRange(scenery, "seed", float(seed), FieldRange::NonNegative, 0))
                level_.scenerySeed = std::uint32_t(seed);
        }
        if (root_.Has("skies")) {
            // Names in the file replace the default sky instead of adding to it; without the field
            // the default stays.
            level_.skies.clear();
            const auto& presets = engine::SkyMaterial::PresetNames();
            for (const JsonReader& sky : root_.Array("skies")) {
                level_.skies.push_back(sky.AsString());
                const std::string& name = level_.skies.back();
                if (!name.empty() &&
                    std::find(presets.begin(), presets.end(), name) == presets.end())
                    sky.Fail("must be one of " + Joined(presets));
            }
            if (EmptyList("skies")) root_.Fail("skies", "must name a sky");
        }
        level_.fogDensity = root_.Float("fogDensity", level_.fogDensity);
        InRange(root_, "fogDensity", level_.fogDensity, FieldRange::NonNegative, 0);
        // Replaces the default line once start and heading are known. It has to happen before the
        // first piece is added, since this assignment would discard any laid earlier.
        level_.line = CourseLine(level_.start, level_.heading);
    }

    // Every entry of a list: its type looked up and its fields read against it.
    template <class OnEntry>
    void ReadList(const char* list, bool required, OnEntry onEntry) {
        // Only the course is read with required set, so only its faults mark the course as broken.
        // A faulty entry is skipped and the next is still read, so later faults show up in the
        // same pass.
        const json* entries = Member(*document_, list);
        if (!required && !entries) return;
        root_.Array(list);  // records a missing or mistyped list
        if (!entries || !entries->is_array()) {
            courseBroken_ = courseBroken_ || required;
            return;
        }
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const json& entry = (*entries)[i];
            const std::string label = Label(list, i, entry);
            // Each entry gets a reader over its own copy of the record, so its paths start at the
            // entry and its messages begin with the file name and label.
            JsonReader reader(std::make_shared<const json>(entry), fileName_ + ": " + label);
            // The copy is stored before the entry is read, yet Finish collects faults from it.
            // This relies on copies of a reader sharing one list of faults.
            readers_.push_back(reader);
            if (!entry.is_object()) {
                reader.Fail("expected a record with a type");
                courseBroken_ = courseBroken_ || required;
                continue;
            }
            onEntry(entry, reader, label);
        }
    }

    const LevelObjectType* TypeOf(const JsonReader& reader, Kind kind) {
        const std::string name = reader.String("type");
        // The reader is fresh at this point, so Ok() speaks for the type field alone.
        if (!reader.Ok()) return nullptr;
        const LevelObjectType* type = table_.Find(name);
        const char* kindName = kind == Kind::Piece ? "piece" : "object";
        if (!type) {
            reader.Fail("type", "no " + std::string(kindName) + " type is named \"" + name +
                                    "\" (the " + kindName + "s: " + Joined(table_.Names(kind)) +
                                    ")");
            return nullptr;
        }
        // The name exists but belongs to the other list, so the message says where the entry
        // should go instead of calling the type unknown.
        if (type->kind != kind) {
            reader.Fail("type",
                        kind == Kind::Piece
                            ? "\"" + name + "\" is placed in objects, not laid in the course"
                            : "\"" + name + "\" is a track piece: it belongs in the course");
            return nullptr;
        }
        return type;
    }

    PlacedObject Place(const json& entry, const JsonReader& reader, const std::string& label,
                       const LevelObjectType& type, Entry& kept) {
        PlacedObject placed;
        placed.type = type.name;
        placed.label = label;
        placed.id = reader.String("id", "");
        // Grows with each field and event read below, so whatever the record holds beyond it is
        // unknown. The type and id fields belong to every entry.
        std::set<std::string, std::less<>> known = {"type", "id"};
        for (const FieldSpec& spec : type.fields) {
            known.insert(spec.name);
            // While the course is being laid, CourseLength() covers only the pieces before this
            // one; for objects it is the whole course.
            ReadField(reader, entry, spec, CourseLength(), placed.fields);
        }
        // Binding paths are relative to this entry, and Node resolves them from here. It is
        // cleared after the events so that no later lookup starts from the wrong record.
        currentEntry_ = &entry;
        for (const std::string& event : type.events) {
            known.insert(event);
            ReadBindings(reader, event, placed.bindings, kept.bindings);
        }
        currentEntry_ = nullptr;
        RejectUnknown(entry, reader, known, "a " + type.name);
        // Runs only when each field passed on its own, so a type's check can count on its required
        // fields being present.
        if (type.check && reader.Ok())
            type.check(placed.fields, [&](std::string_view field, std::string_view why) {
                reader.Fail(field, why);
            });
        // Claimed even when the entry has faults, so that bindings aimed at it are not reported as
        // well for an unknown id.
        Claim(placed.id, reader, type.carries);
        return placed;
    }

    void ReadPieces() {
        ReadList("course", true,
                 [&](const json& entry, const JsonReader& reader, const std::string& label) {
                     const LevelObjectType* type = TypeOf(reader, Kind::Piece);
                     if (!type) {
                         courseBroken_ = true;
                         return;
                     }
                     Entry kept{reader, {}};
                     PlacedObject placed = Place(entry, reader, label, *type, kept);
                     // A faulty piece is not laid, so the places after it are unknown. Marking the
                     // course broken lifts the upper limit on later places.
                     if (!reader.Ok()) {
                         courseBroken_ = true;
                         return;
                     }
                     const CourseLine::Shape shape = type->shape(placed.fields, level_.deckWidth);
                     // Written as a negation so that NaN fails too, as it compares false with 0;
                     // isfinite then stops infinity, which is above 0.
                     if (!(shape.length > 0) || !std::isfinite(shape.length)) {
                         reader.Fail("lays no course: its length must be above 0");
                         courseBroken_ = true;
                         return;
                     }
                     placed.piece = level_.line.Add(shape);
                     // course_ grows in step with level_.course, and CheckBindings pairs the two
                     // by index, so neither may be extended alone.
                     level_.course.push_back(std::move(placed));
                     course_.push_back(std::move(kept));
                 });
        if (EmptyList("course")) {
            root_.Fail("course", "must lay at least one piece");
            courseBroken_ = true;
        }
    }

    void ReadObjects() {
        ReadList("objects", false,
                 [&](const json& entry, const JsonReader& reader, const std::string& label) {
                     const LevelObjectType* type = TypeOf(reader, Kind::Object);
                     if (!type) return;
                     Entry kept{reader, {}};
                     PlacedObject placed = Place(entry, reader, label, *type, kept);
                     // Unlike a faulty piece, a faulty object is kept, so its binding targets are
                     // still checked. Nothing is measured from an object, so it does not disturb
                     // the entries after it.
                     level_.objects.push_back(std::move(placed));
                     objects_.push_back(std::move(kept));
                 });
    }

    void ReadBindings(const JsonReader& reader, const std::string& event,
                      std::vector<LevelBinding>& bindings, std::vector<JsonReader>& kept) {
        if (!reader.Has(event)) return;
        for (const JsonReader& b : reader.Array(event)) {
            LevelBinding binding;
            binding.event = event;
            const std::string call = b.String("call");
            // The call splits at its first dot: "SubObjective.CompleteSubObjective" has it at 12,
            // giving the component before it and the operation after it. "Door", ".Open" and
            // "Door." are refused because one side would be empty.
            const auto dot = call.find('.');
            if (b.Ok() && (dot == std::string::npos || dot == 0 || dot + 1 == call.size())) {
                b.Fail("call", "expected Component.Operation, found \"" + call + "\"");
            } else if (b.Ok()) {
                binding.component = call.substr(0, dot);
                binding.operation = call.substr(dot + 1);
                // Depends on the gameplay bindings being registered already, which Parse does
                // before it starts the check.
                if (!engine::Bindings::IsRegistered(binding.component, binding.operation))
                    b.Fail("call", "\"" + call + "\" is not an operation level files may bind");
            }
            binding.target = b.String("target");
            ReadArgument(b, binding.argument);
            // Stored even when the call was refused; the component is then empty, and CheckTarget
            // takes that as a sign to check only the target's id. The reader goes into kept at the
            // same index.
            bindings.push_back(std::move(binding));
            kept.push_back(b);
        }
    }

    void ReadArgument(const JsonReader& b, LevelBindingArgument& argument) {
        // The binding's own record, for the argument's JSON kind.
        const json* record = Node(b.Path());
        RejectUnknown(record ? *record : json(), b, {"call", "target", "arg"}, "a binding");
        const json* arg = record ? Member(*record, "arg") : nullptr;
        using ArgKind = LevelBindingArgument::Kind;
        // An explicit null counts as no argument, and the kind stays None.
        if (!arg || arg->is_null()) return;
        // The order of these tests matters: is_number() is also true of whole numbers, so the
        // integer test has to come first. An argument of 3 becomes Integer, while 3.0 becomes
        // Number.
        if (arg->is_boolean()) {
            argument.kind = ArgKind::Bool;
            argument.flag = arg->get<bool>();
        } else if (arg->is_number_integer()) {
            argument.kind = ArgKind::Integer;
            argument.whole = arg->get<int>();
        } else if (arg->is_number()) {
            argument.kind = ArgKind::Number;
            argument.number = arg->get<float>();
        } else if (arg->is_string()) {
            argument.kind = ArgKind::Text;
            argument.text = arg->get<std::string>();
        } else if (arg->is_object() && arg->size() == 1 && arg->contains("object") &&
                   (*arg)["object"].is_string()) {
            // text holds the id here; whether the level has such an object is left to CheckTarget,
            // since the object may be read later.
            argument.kind = ArgKind::Object;
            argument.text = (*arg)["object"].get<std::string>();
        } else {
            b.Fail("arg", "expected true/false, a number, a text or {\"object\": id}");
        }
    }

    // The record at a binding reader's JSON pointer: readers give typed values, the record
    // tells an argument's kind (a whole number from a fraction, say).
    const json* Node(const std::string& pointer) const {
        const json* node = currentEntry_;
        if (!node) return nullptr;
        try {
            // at() throws when the path leads nowhere, and the catch turns that into null, which
            // ReadArgument treats as no argument.
            return &node->at(json::json_pointer(pointer));
        } catch (const json::exception&) {
            return nullptr;
        }
    }

    // Makes id a target of bindings; field none: the reader's value is the id itself.
    void Claim(const std::string& id, const JsonReader& reader, std::vector<std::string> components,
               const char* field = "id") {
        // Ids are optional on placed entries, so several may leave theirs empty without clashing.
        if (id.empty()) return;
        auto fail = [&](const std::string& why) {
            field ? reader.Fail(field, why) : reader.Fail(why);
        };
        if (id == LevelFile::missionTarget) {
            fail("\"mission\" names the level's mission; choose another id");
            return;
        }
        // emplace keeps the first owner of an id and reports failure for the second. Pieces,
        // objects, objectives and sub-objectives share this one set of names.
        if (!targets_.emplace(id, std::move(components)).second)
            fail("the id \"" + id + "\" is used twice in this level");
    }

    void ReadObjectives() {
        const std::vector<JsonReader> objectives = root_.Array("objectives");
        if (EmptyList("objectives")) root_.Fail("objectives", "must hold at least one objective");
        const json* list = Member(*document_, "objectives");
        for (std::size_t i = 0; i < objectives.size(); ++i) {
            const JsonReader& o = objectives[i];
            if (list && (*list)[i].is_object())
                RejectUnknown((*list)[i], o, {"id", "subObjectives"}, "an objective");
            LevelObjectiveSpec spec;
            spec.id = o.String("id");
            Claim(spec.id, o, {"Objective"});
            const std::vector<JsonReader> subs = o.Array("subObjectives");
            // Asked only while the objective is free of faults, so a missing list is not also
            // reported as empty.
            if (o.Ok() && subs.empty())
                o.Fail("subObjectives", "must hold at least one sub-objective id");
            for (const JsonReader& sub : subs) {
                spec.subObjectives.push_back(sub.AsString());
                // A sub-objective is a bare text in a list, with no id field to blame, so the
                // fault goes on the element itself.
                Claim(spec.subObjectives.back(), sub, {"SubObjective"}, nullptr);
            }
            level_.objectives.push_back(std::move(spec));
        }
    }

    void ReadRacingLine() {
        // The first stretch starts at the spawn, which is read here ahead of ReadEnds. The
        // fallback of 0 serves only this comparison; ReadEnds reads the same field without one.
        float from = root_.Has("spawn") ? root_.Object("spawn").Float("along", 0.0f) : 0;
        const json* list = Member(*document_, "racingLine");
        const std::vector<JsonReader> stretches = root_.Array("racingLine");
        if (EmptyList("racingLine")) root_.Fail("racingLine", "must hold at least one stretch");
        for (std::size_t i = 0; i < stretches.size(); ++i) {
            const JsonReader& s = stretches[i];
            if (list && (*list)[i].is_object())
                RejectUnknown((*list)[i], s, {"to", "across", "speedKmh"}, "a racing stretch");
            RacingStretch stretch;
            stretch.to = s.Float("to");
            stretch.across = s.Float("across", 0.0f);
            stretch.speedKmh = s.Float("speedKmh");
            // Each stretch must end beyond the last: with the spawn at 0, ends at 40 and 90 pass,
            // while a second 90 is refused. LayRacingLine divides the distance between ends into
            // steps and counts on it being positive.
            if (s.Ok() && InRange(s, "to", stretch.to, FieldRange::CoursePlace, CourseLength()) &&
                !(stretch.to > from))
                s.Fail("to", "must be further along than where the stretch starts (" +
                                 std::to_string(from) + " m)");
            if (s.Ok()) InRange(s, "speedKmh", stretch.speedKmh, FieldRange::Positive, 0);
            // Moves on after a fault too, so the next stretch is measured from the one written
            // just before it.
            from = stretch.to;
            level_.racingLine.push_back(stretch);
        }
    }

    void ReadEnds() {
        const JsonReader spawn = root_.Object("spawn");
        if (const json* record = Member(*document_, "spawn"))
            RejectUnknown(*record, spawn, {"along"}, "the spawn");
        level_.spawnAlong = spawn.Float("along");
        if (spawn.Ok())
            InRange(spawn, "along", level_.spawnAlong, FieldRange::CoursePlace, CourseLength());

        const JsonReader finish = root_.Object("finish");
        const json* record = Member(*document_, "finish");
        if (record)
            RejectUnknown(*record, finish, {"along", "park", "onTriggerEnter"}, "the finish");
        level_.finish.along = finish.Float("along");
        // The level's own default is passed as the fallback, so it is defined in LevelFile alone.
        level_.finish.park = finish.Float("park", level_.finish.park);
        // The comparison with the spawn comes last, so a finish that is off the course gets one
        // message, not two.
        if (finish.Ok() &&
            InRange(finish, "along", level_.finish.along, FieldRange::CoursePlace,
                    CourseLength()) &&
            level_.finish.along <= level_.spawnAlong)
            finish.Fail("along", "must be further along than the spawn");
        // Ok() is asked again because the check above may have added a fault. Parking must end on
        // the course as well: a finish at 190 with a park of 12 needs 202 m, so a course of 200 m
        // refuses it and the message names park.
        if (finish.Ok() && InRange(finish, "park", level_.finish.park, FieldRange::NonNegative, 0))
            InRange(finish, "park", level_.finish.along + level_.finish.park,
                    FieldRange::CoursePlace, CourseLength());
        // The finish reader comes from root_, so the paths of its bindings start at the top of the
        // document, not at an entry.
        currentEntry_ = document_.get();
        finishEntry_.reader = finish;
        ReadBindings(finish, "onTriggerEnter", level_.finish.bindings, finishEntry_.bindings);
        currentEntry_ = nullptr;
    }

    // Places are checked against the course only when all of it could be laid; otherwise the
    // broken piece is the fault, not what lies beyond it.
    // A list the file gives, rightly typed, with nothing in it.
    bool EmptyList(std::string_view key) const {
        const json* list = Member(*document_, key);
        return list && list->is_array() && list->empty();
    }

    float CourseLength() const {
        // Infinity lets any finite place pass the upper limit in InRange, while a negative one is
        // still refused.
        return courseBroken_ ? std::numeric_limits<float>::infinity() : level_.line.length();
    }

    void CheckTarget(const JsonReader& b, const LevelBinding& binding) {
        // The mission is not in targets_, because Claim refuses its id, so it is handled before
        // the lookup. It accepts operations of the Mission component only.
        if (binding.target == LevelFile::missionTarget) {
            if (binding.component != "Mission" && !binding.component.empty())
                b.Fail("target", "the mission has no " + binding.component);
        } else if (auto it = targets_.find(binding.target); it == targets_.end()) {
            b.Fail("target", "no objective, sub-objective or object of this level has the id \"" +
                                 binding.target + "\"");
        } else if (!binding.component.empty() && std::find(it->second.begin(), it->second.end(),
                                                           binding.component) == it->second.end()) {
            b.Fail("target", "\"" + binding.target + "\" has no " + binding.component);
        }
        // An object passed as an argument need only exist; its components are not compared with
        // anything. "mission" does not count as one here.
        if (binding.argument.kind == LevelBindingArgument::Kind::Object &&
            !targets_.count(binding.argument.text))
            b.Fail("arg", "no object of this level has the id \"" + binding.argument.text + "\"");
    }

    void CheckBindings() {
        auto check = [&](const std::vector<PlacedObject>& placed, const std::vector<Entry>& kept) {
            // The outer index pairs an entry with its readers and the inner one a binding with its
            // own reader, so the fault is recorded where the binding stands in the file.
            for (std::size_t i = 0; i < placed.size(); ++i)
                for (std::size_t j = 0; j < placed[i].bindings.size(); ++j)
                    CheckTarget(kept[i].bindings[j], placed[i].bindings[j]);
        };
        check(level_.course, course_);
        check(level_.objects, objects_);
        for (std::size_t j = 0; j < level_.finish.bindings.size(); ++j)
            CheckTarget(finishEntry_.bindings[j], level_.finish.bindings[j]);
    }

    std::optional<LevelFile> Finish(std::vector<std::string>& errors) {
        // The caller's list is replaced, not extended: faults of the whole document come first,
        // then those of the entries in the order read, with repeated messages dropped.
        errors = root_.Errors();
        for (const JsonReader& reader : readers_)
            for (const std::string& e : reader.Errors())
                if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
        if (!errors.empty()) return std::nullopt;
        // Moved out, as the level can be large; level_ must not be used after this.
        return std::move(level_);
    }

    std::shared_ptr<const json> document_;
    std::string fileName_;
    const LevelObjectFactories& table_;
    // Has to stay declared below document_ and fileName_: members are initialised in declaration
    // order, and root_ is built from both.
    JsonReader root_;
    LevelFile level_;
    std::vector<JsonReader> readers_;  // one per entry, sharing nothing with root_
    std::vector<Entry> course_, objects_;
    // Starts with an empty reader and gets the real one in ReadEnds, before CheckBindings uses its
    // bindings.
    Entry finishEntry_{JsonReader(nullptr, ""), {}};
    // From each claimed id to the component types a binding may call on it.
    std::map<std::string, std::vector<std::string>, std::less<>> targets_;
    const json* currentEntry_ = nullptr;  // the record binding readers' paths start from
    bool courseBroken_ = false;
};

}  // namespace

// The table is held by reference, so it must outlive the reader.
LevelReader::LevelReader(const LevelObjectFactories& table) : table_(table) {}

// Mode 1 and level 3 give "levels/mode1/level3.json", a path relative to the asset folders.
std::string LevelReader::PathOf(int mode, int level) {
    return "levels/mode" + std::to_string(mode) + "/level" + std::to_string(level) + ".json";
}

std::optional<LevelFile> LevelReader::Load(std::string_view relativePath) {
    errors_.clear();
    const std::string name(relativePath);
    const std::optional<std::string> path = engine::AssetPaths::Find(relativePath);
    if (!path) {
        errors_.push_back(name + ": no such level file under the asset folders");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without reaching its end, and that
    // is what this catches.
    if (!in && !in.eof()) {
        errors_.push_back(name + ": cannot be read");
        return std::nullopt;
    }
    // The relative name is passed on, so messages show it and not the full path on disk.
    return Parse(text.str(), name);
}

std::optional<LevelFile> LevelReader::Parse(std::string_view text, std::string fileName) {
    errors_.clear();
    // The operations bindings name must be known before they are checked; registering them
    // again changes nothing.
    RegisterGameplayBindings();
    // Shared and const because the check and its root reader both hold on to the same document.
    std::shared_ptr<const json> document;
    try {
        document = std::make_shared<const json>(json::parse(text));
    } catch (const json::parse_error& e) {
        std::string why = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        if (auto bracket = why.find("] "); bracket != std::string::npos)
            why = why.substr(bracket + 2);
        errors_.push_back(fileName + ": malformed JSON: " + why);
        return std::nullopt;
    }
    // Finish fills errors_ through this reference, so after a failed parse the list holds the
    // faults of this text only.
    return FileCheck(std::move(document), std::move(fileName), table_).Run(errors_);
}
