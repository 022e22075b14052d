// The definitions asset as the game uses it: the word index read at start (the Game's
// DefinitionLibrary is built from it), and one word's senses read when its card opens.
#include <benchmark/benchmark.h>

#include "features/words/DefinitionLibrary.h"
#include "platform/assets/AssetLoader.h"

using namespace lexiloop;

namespace {

void BM_ReadTheWordIndexAtStart(benchmark::State& state) {
    const AssetLoader assets(LEXILOOP_SOURCE_ASSETS);
    std::size_t words = 0;
    for (auto _ : state) {
        DefinitionLibrary library(assets);
        words = library.WordCount();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ReadTheWordIndexAtStart)->Unit(benchmark::kMillisecond);

void BM_OpenOneCard(benchmark::State& state) {
    const AssetLoader assets(LEXILOOP_SOURCE_ASSETS);
    const DefinitionLibrary library(assets);
    const char* words[] = {"eat", "was", "saw", "water", "father", "teak"};
    std::size_t i = 0;
    for (auto _ : state) {
        auto card = library.Find(words[i++ % std::size(words)]);
        benchmark::DoNotOptimize(card);
    }
}
BENCHMARK(BM_OpenOneCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
