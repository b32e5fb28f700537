#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameSettings;

// Reads the settings file into GameSettings. The file mirrors the records field by field
// (assets/Resources/Objects/README.md): a field left out keeps the record's default; an
// unknown field, a wrong type, a misspelt enum name, a vehicle or mode id that disagrees with
// its place in the list, or a statistic outside 0..100 is an error. Errors name the file, the
// JSON path and what was expected; with any error the result is null.
class GameSettingsReader {
public:
    static std::unique_ptr<GameSettings> FromResource(std::string_view path,
                                                      std::vector<std::string>& errors);
    static std::unique_ptr<GameSettings> FromDocument(
        std::shared_ptr<const nlohmann::json> document, std::string fileName,
        std::vector<std::string>& errors);
};
