/*
 * Turns lookups in a parsed JSON document into typed values and collects faults as lines of text.
 * A keyed read goes through Field, which makes a child reader, then through a conversion that asks
 * Present whether there is a value at all; the public getter replaces an empty result with zero,
 * an empty string or the fallback. Readers derived from one another hold the same Shared block, so
 * an error recorded by a child shows in the root's Ok and Errors. Object marks a child quiet once
 * its fault is recorded, so reads below it add nothing.
 */
#include "engine/platform/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"

namespace engine {

// Owning the document here keeps the raw node pointers in derived readers valid even after the
// root reader is gone.
struct JsonReader::Shared {
    std::shared_ptr<const nlohmann::json> document;
    std::string fileName;
    std::vector<std::string> errors;
};

namespace {

std::string Found(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// One step of a JSON pointer: "~" and "/" inside a key are escaped as the pointer rules say.
std::string PointerStep(std::string_view key) {
    // One pass over the key, so the "~" written for a slash is not escaped again: "a/b~c" becomes
    // "/a~1b~0c".
    std::string step = "/";
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

}  // namespace

JsonReader::JsonReader(std::shared_ptr<const nlohmann::json> document, std::string fileName)
    : shared_(std::make_shared<Shared>()) {
    shared_->fileName = std::move(fileName);
    shared_->document = std::move(document);
    node_ = shared_->document.get();
    // The single error is stored here and the reader turned quiet, so later typed reads return
    // defaults without adding a line each.
    if (!node_) {
        quiet_ = true;
        shared_->errors.push_back(shared_->fileName + ": could not be loaded (see the log)");
    }
}

JsonReader::JsonReader(std::shared_ptr<Shared> shared, const nlohmann::json* node, std::string path,
                       bool quiet)
    : shared_(std::move(shared)), node_(node), path_(std::move(path)), quiet_(quiet) {}

JsonReader JsonReader::FromResource(std::string_view path) {
    return JsonReader(Resources::Load(path), std::string(path) + ".json");
}

// Can be const because the errors live behind shared_; an empty path, the whole document, is shown
// as "/".
void JsonReader::Report(const std::string& path, std::string_view message) const {
    std::string line = shared_->fileName + ": " + (path.empty() ? "/" : path) + ": ";
    line += message;
    // Every field read from a value that is not a record meets the same fault: once is enough.
    auto& errors = shared_->errors;
    if (std::find(errors.begin(), errors.end(), line) == errors.end()) errors.push_back(line);
}

// Dereferences node_, so call it only when the value exists, even if that value is null.
void JsonReader::Mismatch(std::string_view expected) const {
    Report(path_, "expected " + std::string(expected) + ", found " + Found(*node_));
}

JsonReader JsonReader::Field(std::string_view key) const {
    std::string path = path_ + PointerStep(key);
    // The path is built before this check so that even a reader with no value can name its place.
    if (quiet_ || !node_) return JsonReader(shared_, nullptr, std::move(path), true);
    if (!node_->is_object()) {
        Mismatch("an object");
        return JsonReader(shared_, nullptr, std::move(path), true);
    }
    auto it = node_->find(key);
    // An absent key gives a null node but not a quiet reader: whether that is an error depends on
    // whether the read that follows is required.
    return JsonReader(shared_, it == node_->end() ? nullptr : &*it, std::move(path), false);
}

// JSON null counts as absent, but a required read words it differently: "expected an integer,
// found null" against "missing (expected an integer)" for a key that isn't there.
const nlohmann::json* JsonReader::Present(bool required, std::string_view expected) const {
    if (quiet_) return nullptr;
    if (node_ && !node_->is_null()) return node_;
    if (required) {
        if (node_)
            Mismatch(expected);
        else
            Report(path_, "missing (expected " + std::string(expected) + ")");
    }
    return nullptr;
}

std::optional<std::int32_t> JsonReader::IntValue(bool required) const {
    const nlohmann::json* value = Present(required, "an integer");
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        Mismatch("an integer");
        return std::nullopt;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned must be tested first, because is_number_integer is true for unsigned values too:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() <= std::uint64_t(kMax)) return value->get<std::int32_t>();
    } else if (value->is_number_integer()) {
        auto number = value->get<std::int64_t>();
        if (number >= kMin && number <= kMax) return std::int32_t(number);
    } else {
        // 3.0 is a fine way to write 3; 2.5 is no integer at all.
        double number = value->get<double>();
        if (number != std::floor(number)) {
            Report(path_, "expected an integer, found " + value->dump());
            return std::nullopt;
        }
        // The range is checked before the cast, since converting an out-of-range double to an
        // integer is undefined behaviour.
        if (number >= kMin && number <= kMax) return std::int32_t(number);
    }
    // Whole numbers outside the range from all three branches end here, such as 2147483648 or
    // 1e10.
    Report(path_, "expected a 32-bit integer, found " + value->dump());
    return std::nullopt;
}

std::optional<float> JsonReader::FloatValue(bool required) const {
    const nlohmann::json* value = Present(required, "a number");
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        Mismatch("a number");
        return std::nullopt;
    }
    double number = value->get<double>();
    // Compared as a double before narrowing: 1e39 is reported here. Integers are accepted as well,
    // so 3 reads as 3.0f.
    if (std::abs(number) > double(std::numeric_limits<float>::max())) {
        Report(path_, "expected a number within float range, found " + value->dump());
        return std::nullopt;
    }
    return float(number);
}

std::optional<bool> JsonReader::BoolValue(bool required) const {
    const nlohmann::json* value = Present(required, "true or false");
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        Mismatch("true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonReader::StringValue(bool required) const {
    const nlohmann::json* value = Present(required, "a string");
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Mismatch("a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<size_t> JsonReader::EnumIndex(const std::vector<std::string_view>& labels,
                                            bool required) const {
    // Built on every call, even a successful one, because Present needs it for its message; two
    // labels give: one of "A", "B".
    std::string expected = "one of";
    for (size_t i = 0; i < labels.size(); ++i)
        expected += (i == 0 ? " \"" : ", \"") + std::string(labels[i]) + "\"";
    const nlohmann::json* value = Present(required, expected);
    if (!value) return std::nullopt;
    if (value->is_string()) {
        const std::string& name = value->get_ref<const std::string&>();
        // The match is exact, including case, and the first of two equal labels wins. The position
        // returned is what Pick uses to index the same list of names.
        auto it = std::find(labels.begin(), labels.end(), name);
        if (it != labels.end()) return size_t(it - labels.begin());
        Report(path_, "expected " + expected + ", found \"" + name + "\"");
        return std::nullopt;
    }
    Mismatch(expected);
    return std::nullopt;
}

// Never records an error, and a field of the wrong type still counts as present.
bool JsonReader::Has(std::string_view key) const {
    if (quiet_ || !node_ || !node_->is_object()) return false;
    auto it = node_->find(key);
    return it != node_->end() && !it->is_null();
}

std::int32_t JsonReader::Int(std::string_view key) const {
    return Field(key).IntValue(true).value_or(0);
}
std::int32_t JsonReader::Int(std::string_view key, std::int32_t fallback) const {
    // The fallback also stands in for a mistyped or out-of-range value, but then an error has been
    // recorded and Ok is false.
    return Field(key).IntValue(false).value_or(fallback);
}
float JsonReader::Float(std::string_view key) const {
    return Field(key).FloatValue(true).value_or(0.0f);
}
float JsonReader::Float(std::string_view key, float fallback) const {
    return Field(key).FloatValue(false).value_or(fallback);
}
bool JsonReader::Bool(std::string_view key) const {
    return Field(key).BoolValue(true).value_or(false);
}
bool JsonReader::Bool(std::string_view key, bool fallback) const {
    return Field(key).BoolValue(false).value_or(fallback);
}
std::string JsonReader::String(std::string_view key) const {
    return Field(key).StringValue(true).value_or("");
}
std::string JsonReader::String(std::string_view key, std::string_view fallback) const {
    return Field(key).StringValue(false).value_or(std::string(fallback));
}

std::int32_t JsonReader::AsInt() const {
    return IntValue(true).value_or(0);
}
float JsonReader::AsFloat() const {
    return FloatValue(true).value_or(0.0f);
}
bool JsonReader::AsBool() const {
    return BoolValue(true).value_or(false);
}
std::string JsonReader::AsString() const {
    return StringValue(true).value_or("");
}

JsonReader JsonReader::Object(std::string_view key) const {
    JsonReader child = Field(key);
    if (!child.Present(true, "an object")) {
        // The child keeps its path, so Path and Fail still name the right place while its typed
        // reads stay silent.
        child.quiet_ = true;
    } else if (!child.node_->is_object()) {
        child.Mismatch("an object");
        child.quiet_ = true;
    }
    return child;
}

std::vector<JsonReader> JsonReader::Array(std::string_view key) const {
    std::vector<JsonReader> items;
    JsonReader list = Field(key);
    const nlohmann::json* value = list.Present(true, "an array");
    // A missing list and an empty one both return no items; only the missing one records an error.
    if (!value) return items;
    if (!value->is_array()) {
        list.Mismatch("an array");
        return items;
    }
    items.reserve(value->size());
    // Elements start out not quiet, so each reports its own faults: a null third element of
    // "levels" is reported at /levels/2 when read as a value.
    for (size_t i = 0; i < value->size(); ++i)
        items.push_back(
            JsonReader(shared_, &(*value)[i], list.path_ + "/" + std::to_string(i), false));
    return items;
}

// Doesn't look at quiet_ or check that the field exists, so a loader's own message is recorded
// even below a missing record.
void JsonReader::Fail(std::string_view key, std::string_view message) const {
    Report(path_ + PointerStep(key), message);
}

void JsonReader::Fail(std::string_view message) const {
    Report(path_, message);
}

// Answers for the whole family of readers, not just the values below this one.
bool JsonReader::Ok() const {
    return shared_->errors.empty();
}

// The reference stays valid while a reader of this family lives, and errors recorded later appear
// in it.
const std::vector<std::string>& JsonReader::Errors() const {
    return shared_->errors;
}

}  // namespace engine
