// imagecheck PATH [--min-colours N] [--min-contrast X] [--size WxH]
// Tells a real picture from a blank or nearly uniform one, for the smoke tests that render
// each showcase scene. Exit status: 0 a real picture, 1 blank, near-uniform or of the wrong
// size, 2 a bad command line or a file that is not an image.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/imagecheck/ImageCheck.h"

namespace {

int Usage(const std::string& message) {
    std::fprintf(stderr,
                 "imagecheck: %s\nusage: imagecheck PATH [--min-colours N] "
                 "[--min-contrast X] [--size WxH]\n",
                 message.c_str());
    return 2;
}

template <class T>
bool Parse(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    imagecheck::Limits limits;
    int wantWidth = 0, wantHeight = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--min-colours") {
            if (!Parse(value(), limits.minColours)) return Usage("--min-colours needs a number");
        } else if (arg == "--min-contrast") {
            if (!Parse(value(), limits.minContrast)) return Usage("--min-contrast needs a number");
        } else if (arg == "--size") {
            std::string_view size = value();
            std::size_t x = size.find('x');
            if (x == size.npos || !Parse(size.substr(0, x), wantWidth) ||
                !Parse(size.substr(x + 1), wantHeight))
                return Usage("--size needs WIDTHxHEIGHT");
        } else if (arg.starts_with("--") || !path.empty()) {
            return Usage("unexpected '" + std::string(arg) + "'");
        } else {
            path = arg;
        }
    }
    if (path.empty()) return Usage("no picture given");

    std::string error;
    auto facts = imagecheck::AnalyseFile(path, error);
    if (!facts) return Usage(error);
    std::printf("%s: %dx%d, %d colours, contrast %.1f, luma range %.0f\n", path.c_str(),
                facts->width, facts->height, facts->distinctColours, facts->contrast,
                facts->lumaRange);
    std::string lacking = imagecheck::Shortfall(*facts, limits);
    if (wantWidth && (facts->width != wantWidth || facts->height != wantHeight))
        lacking += (lacking.empty() ? "" : "; ") + std::string("size is not ") +
                   std::to_string(wantWidth) + "x" + std::to_string(wantHeight);
    if (!lacking.empty()) {
        std::fprintf(stderr, "imagecheck: %s is not a real picture: %s\n", path.c_str(),
                     lacking.c_str());
        return 1;
    }
    return 0;
}
