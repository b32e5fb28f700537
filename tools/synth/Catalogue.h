#pragma once

#include <functional>
#include <string>
#include <vector>

// Every clip the synthesiser makes, by the name the game's content uses for it.
namespace synth {

struct Recipe {
    const char* name;
    // Renders the clip and writes it to path; false when the file cannot be written.
    std::function<bool(const std::string& path)> write;
};

const std::vector<Recipe>& Catalogue();

}  // namespace synth
