#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/ui/text/font.h"
#include "engine/ui/text/font_check.h"

namespace {

/// The check of a font's tables and outlines that comes before the font reader sees it, on the shipped faces.
void CheckFont(benchmark::State& state, std::string_view file) {
    const std::vector<unsigned char> bytes = Engine::ReadFontFile(file);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(Engine::IsReadableFont(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

/// Both faces read from their files, checked and opened, as at the start.
void OpenFonts(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        const Engine::Font font;
        benchmark::DoNotOptimize(&font);
    }
}

BENCHMARK_CAPTURE(CheckFont, Main, Engine::Font::kMainFile)->Name("Font/Check/Main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckFont, Fallback, Engine::Font::kFallbackFile)
    ->Name("Font/Check/Fallback")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFonts)->Name("Font/Open")->Unit(benchmark::kMillisecond);

}  // namespace
