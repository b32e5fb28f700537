// Helper for the kill test: writes keys to the store in a loop and reports each one on
// stdout, as "key<TAB>type<TAB>value", only after its Set has returned. The test kills it
// at a random moment; every reported key must then be in the store.
//
//   prefs_writer DATA_DIR ROUND

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace {

std::string FloatText(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

bool WriteAll(const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer DATA_DIR ROUND\n");
        return 2;
    }
    const int round = std::atoi(argv[2]);
    auto store = engine::PreferenceStore::Open(argv[1]);
    if (!store->IsPersistent()) return 1;
    // Bounded, so a helper whose test went away cannot run on for ever.
    for (int i = 0; i < 200000; ++i) {
        const std::string key = "r" + std::to_string(round) + "_" + std::to_string(i);
        std::string line;
        switch (i % 3) {
            case 0: {
                std::int32_t value = round * 1000000 + i;
                store->SetInt(key, value);
                line = key + "\tint\t" + std::to_string(value);
                break;
            }
            case 1: {
                float value = float(i) / 7.0f + float(round);
                store->SetFloat(key, value);
                line = key + "\tfloat\t" + FloatText(value);
                break;
            }
            default: {
                std::string value = "value " + std::to_string(i) + " ✓";
                store->SetString(key, value);
                line = key + "\tstring\t" + value;
            }
        }
        if (!WriteAll(line + "\n")) return 1;
    }
    return 0;
}
