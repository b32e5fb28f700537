/*
 * Turns a resource name into a parsed, read-only JSON document, or null after logging why not.
 * Load checks the name, asks AssetPaths for the file, reads it whole and hands the text to Parse,
 * which also works on its own. Nothing is cached here, so each Load reads and parses again and
 * returns a separate document.
 */
#include "engine/platform/Resources.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AssetPaths.h"

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line L, column
// C: <what went wrong; what was expected>"; keep the part after the place, which we print
// in the compiler's "file:line:column" form so editors can jump to it.
std::string ParseDetail(const nlohmann::json::parse_error& error) {
    std::string_view text = error.what();
    size_t column = text.find(", column ");
    // If either mark is missing the whole message is kept; the + 2 below steps over the colon and
    // the space.
    size_t colon = column == std::string_view::npos ? column : text.find(": ", column);
    return std::string(colon == std::string_view::npos ? text : text.substr(colon + 2));
}

// Line and column (1-based) of the byte where parsing stopped.
std::pair<size_t, size_t> Place(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

std::shared_ptr<const nlohmann::json> Resources::Parse(std::string_view text,
                                                       std::string_view fileName) {
    try {
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& error) {
        auto [line, column] = Place(text, error.byte);
        Log::Error(std::string(fileName) + ":" + std::to_string(line) + ":" +
                   std::to_string(column) + ": malformed JSON: " + ParseDetail(error));
    }
    return nullptr;
}

std::shared_ptr<const nlohmann::json> Resources::Load(std::string_view path) {
    const std::string relative = "Resources/" + std::string(path) + ".json";
    if (!AssetPaths::IsSafeRelativePath(path)) {
        Log::Error("Resources: refusing '" + std::string(path) +
                   "': a resource path is relative and stays inside Resources/");
        return nullptr;
    }
    std::optional<std::string> file = AssetPaths::Find(relative);
    if (!file) {
        std::string searched;
        for (const std::string& root : AssetPaths::Roots())
            searched += (searched.empty() ? "" : ", ") + root;
        Log::Error("Resources: '" + std::string(path) + "' not found: expected " + relative +
                   " in " + (searched.empty() ? "(no asset folders are set)" : searched));
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that did not open reads as empty text; testing before Parse keeps it from being
    // reported as malformed JSON.
    if (!in.is_open() || in.bad()) {
        Log::Error("Resources: cannot read " + *file);
        return nullptr;
    }
    return Parse(text, *file);
}

}  // namespace engine
