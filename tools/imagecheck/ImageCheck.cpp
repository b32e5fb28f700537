/*
 * Measures how varied a picture is and says what it lacks to count as a real one. AnalyseFile
 * decodes a file to four bytes a pixel and passes it to Analyse, which gathers the colour count
 * and the luma statistics in one pass. Shortfall compares the colours and the contrast with the
 * limits; the luma range is reported but not judged.
 */
#include "tools/imagecheck/ImageCheck.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace imagecheck {

ImageFacts Analyse(const std::uint8_t* rgba, int width, int height) {
    ImageFacts facts;
    facts.width = width;
    facts.height = height;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // An empty picture keeps its zero facts, which also avoids dividing by zero below.
    if (count == 0) return facts;
    // One flag for each possible 24-bit colour. Alpha is left out, so pixels that differ in alpha
    // alone count as one colour.
    std::vector<bool> seen(1u << 24);
    std::vector<std::size_t> histogram(256);
    double sum = 0, sumSquares = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        std::uint32_t colour = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        if (!seen[colour]) {
            seen[colour] = true;
            ++facts.distinctColours;
        }
        // The weights add up to 1, so the luma stays within 0..255 and its rounded value is a
        // valid histogram index.
        double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        sumSquares += luma * luma;
        ++histogram[std::size_t(std::lround(luma))];
    }
    double mean = sum / double(count);
    // Mean of the squares less the square of the mean. Half black and half white gives 32512.5 -
    // 16256.25, whose root is 127.5. Rounding can push a uniform picture just below zero, hence
    // the max.
    facts.contrast = std::sqrt(std::max(0.0, sumSquares / double(count) - mean * mean));
    auto percentile = [&](double fraction) {
        // With 100 pixels and a fraction of 0.02 the target is 2, so the result is the luma of the
        // third darkest pixel.
        std::size_t target = std::size_t(fraction * double(count)), running = 0;
        for (int v = 0; v < 256; ++v) {
            running += histogram[std::size_t(v)];
            if (running > target) return v;
        }
        return 255;
    };
    facts.lumaRange = percentile(0.98) - percentile(0.02);
    return facts;
}

std::optional<ImageFacts> AnalyseFile(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, which is the layout Analyse steps through.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error =
            "cannot read '" + path + "' as an image" + (reason ? std::string(": ") + reason : "");
        return std::nullopt;
    }
    return Analyse(pixels.get(), width, height);
}

std::string Shortfall(const ImageFacts& facts, const Limits& limits) {
    std::string lacking;
    auto add = [&](const std::string& what) { lacking += (lacking.empty() ? "" : "; ") + what; };
    // A value equal to its limit passes, here and for the contrast. Both are checked, so the text
    // can name two faults.
    if (facts.distinctColours < limits.minColours)
        add("only " + std::to_string(facts.distinctColours) + " colours (at least " +
            std::to_string(limits.minColours) + " wanted)");
    if (facts.contrast < limits.minContrast) {
        char text[96];
        std::snprintf(text, sizeof text, "contrast %.1f (at least %.1f wanted)", facts.contrast,
                      limits.minContrast);
        add(text);
    }
    return lacking;
}

}  // namespace imagecheck
