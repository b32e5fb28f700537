// skystunt_synth OUTPUT_DIR NAME...: synthesises the named clips into OUTPUT_DIR/NAME.wav.
// The build passes the full list it expects; a name the synthesiser does not know, or a
// clip it knows that the build does not ask for, is an error, so the two lists cannot
// drift apart unnoticed. Clips are rendered in parallel; every one is deterministic.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/synth/Catalogue.h"

namespace {

const synth::Recipe* Find(const std::string& name) {
    for (const synth::Recipe& recipe : synth::Catalogue())
        if (name == recipe.name) return &recipe;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<const synth::Recipe*> wanted;
    std::set<std::string> asked;
    for (int i = 2; i < argc; ++i) {
        const synth::Recipe* recipe = Find(argv[i]);
        if (!recipe) {
            std::fprintf(stderr, "skystunt_synth: no recipe for a clip named '%s'\n", argv[i]);
            return 2;
        }
        if (asked.insert(argv[i]).second) wanted.push_back(recipe);
    }
    for (const synth::Recipe& recipe : synth::Catalogue()) {
        if (!asked.count(recipe.name)) {
            std::fprintf(stderr, "skystunt_synth: the build does not list the clip '%s'\n",
                         recipe.name);
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "skystunt_synth: cannot create %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < wanted.size();) {
            const std::string path = (folder / (std::string(wanted[i]->name) + ".wav")).string();
            if (!wanted[i]->write(path)) {
                std::fprintf(stderr, "skystunt_synth: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    };
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(wanted.size()));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("skystunt_synth: %zu clips in %.1f s on %u threads\n", wanted.size(), seconds,
                threads);
    return failures ? 1 : 0;
}
