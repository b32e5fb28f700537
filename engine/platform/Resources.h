#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Content files by name: Load("Objects/GameSettings") reads
// "<asset root>/Resources/Objects/GameSettings.json" from the first asset root that has it
// (see AssetPaths). A missing file or malformed JSON is logged with the file, the place
// (line and column) and what was expected, and the caller gets none.
class Resources {
public:
    static std::shared_ptr<const nlohmann::json> Load(std::string_view path);
    // Parses text that came from fileName, reporting errors the same way.
    static std::shared_ptr<const nlohmann::json> Parse(std::string_view text,
                                                       std::string_view fileName);
};

}  // namespace engine
