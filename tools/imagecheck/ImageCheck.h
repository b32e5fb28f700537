#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace imagecheck {

// What tells a real picture from a blank or nearly uniform one.
struct ImageFacts {
    int width = 0;
    int height = 0;
    int distinctColours = 0;  // different 24-bit colours
    double contrast = 0;      // standard deviation of the luma, 0..255
    double lumaRange = 0;     // from the 2nd to the 98th percentile of luma, 0..255
};

struct Limits {
    int minColours = 64;
    double minContrast = 8;
};

ImageFacts Analyse(const std::uint8_t* rgba, int width, int height);
// Nothing, with the reason in error, when the file cannot be read as an image.
std::optional<ImageFacts> AnalyseFile(const std::string& path, std::string& error);
// Empty when the picture meets the limits, else what it lacks.
std::string Shortfall(const ImageFacts& facts, const Limits& limits);

}  // namespace imagecheck
