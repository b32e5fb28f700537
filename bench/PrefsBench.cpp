// The preference store's cost per call on a real file: a Set is one upsert in its own
// transaction (WAL, synchronous=NORMAL), written at once. Each call is timed on its own so
// the median and the tail are reported next to the mean; a WAL checkpoint now and then is
// the tail.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace {

// A store in a fresh folder under $TMPDIR (or /tmp), removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skystunt-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store = engine::PreferenceStore::Open(dir_);
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<engine::PreferenceStore> store;

private:
    std::string dir_;
};

// Runs `call` once per iteration, timing each call, and reports p50/p99/max in µs.
template <typename Call>
void TimeEachCall(benchmark::State& state, Call call) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        call();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[size_t(q * double(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_PrefsSetInt(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store->IsPersistent()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    std::int32_t coins = 0;
    TimeEachCall(state, [&] { bench.store->SetInt("Coin", ++coins); });
}
BENCHMARK(BM_PrefsSetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchStore bench;
    // A store of the game's size: a few hundred unlock flags and counters.
    for (int i = 0; i < 300; ++i) bench.store->SetInt("M1_L" + std::to_string(i), 1);
    bench.store->SetInt("Coin", 1250);
    TimeEachCall(state, [&] { benchmark::DoNotOptimize(bench.store->GetInt("Coin", 0)); });
}
BENCHMARK(BM_PrefsGetInt)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
