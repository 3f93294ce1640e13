/*
 * Times three stages of font loading: the check of a font's bytes, the opening of both faces, and
 * the baking of single characters. The checks run on bytes already in memory, either a shipped
 * file or a font generated by `FontShapes`, so neither reading nor generating is timed. Baking at
 * the bound instead needs real files, and points the engine at a temporary folder through an
 * environment variable.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text/font.h"
#include "engine/ui/text/font_check.h"
#include "tools/font_shapes/font_shapes.h"

namespace {

/// The check of a font's tables and outlines that comes before the font reader sees it, on the shipped faces.
void CheckFont(benchmark::State& state, std::string_view file) {
    const std::vector<unsigned char> bytes = Engine::ReadFontFile(file);
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(Engine::IsReadableFont(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

/// The check of a font shaped to cost the reader what no real font does, beside the shipped faces'. Those that name
/// the bound are the longest that it takes.
void CheckShape(benchmark::State& state, const std::function<std::vector<unsigned char>()>& make) {
    // The shape comes as a function, so it is generated when its benchmark runs and not while the
    // benchmarks are being registered. A filtered run thus skips the large fonts it does not
    // measure.
    const std::vector<unsigned char> bytes = make();
    bool taken = false;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(taken = Engine::IsReadableFont(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    // Tells a font that was accepted from one that was refused, since a quick refusal and a full
    // check are different measurements. A case named for the bound should show 1; if it shows 0,
    // its arguments no longer fit the bound and have to be chosen again.
    state.counters["taken"] = taken ? 1 : 0;
}

/// Both faces read from their files, checked and opened, as at the start.
void OpenFonts(benchmark::State& state) {
    for ([[maybe_unused]] auto iteration : state) {
        // Built and destroyed within the iteration, so the time covers the closing of the fonts
        // too.
        const Engine::Font font;
        benchmark::DoNotOptimize(&font);
    }
}

BENCHMARK_CAPTURE(CheckFont, Main, Engine::Font::kMainFile)->Name("Font/Check/Main")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckFont, Fallback, Engine::Font::kFallbackFile)
    ->Name("Font/Check/Fallback")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, Chain, [] { return FontShapes::CompoundChain(65'534); })
    ->Name("Font/Check/Chain/65534")
    ->Unit(benchmark::kMillisecond);
// The name spells out the product: two levels of 400 come to 160,000, against 729 for the 9x9x9
// case below.
BENCHMARK_CAPTURE(CheckShape, PartFan, [] { return FontShapes::PartFan(2, 400); })
    ->Name("Font/Check/PartFan/400x400")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, PartFanAtTheBound, [] { return FontShapes::PartFan(3, 9); })
    ->Name("Font/Check/PartFan/9x9x9")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, ScaledMove, [] { return FontShapes::ScaledMove(32'767, 32'767); })
    ->Name("Font/Check/ScaledMove")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, SubroutineFan, [] { return FontShapes::SubroutineFan(6, 10); })
    ->Name("Font/Check/SubroutineFan/6x10")
    ->Unit(benchmark::kMillisecond);
// The third argument is left out of the reported name, here and in the 3x7 case, so changing it
// alters the measurement under an unchanged name.
BENCHMARK_CAPTURE(CheckShape, SubroutineFanAtTheBound, [] { return FontShapes::SubroutineFan(2, 10, 100'000); })
    ->Name("Font/Check/SubroutineFan/2x10")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, PairAdjustments, [] { return FontShapes::PairAdjustments(32'000, 32'000); })
    ->Name("Font/Check/PairAdjustments/32000x32000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, PairAdjustmentsAtTheBound, [] { return FontShapes::PairAdjustments(1, 256, 1'000); })
    ->Name("Font/Check/PairAdjustments/256x1000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, HeapedPoints, [] { return FontShapes::HeapedPoints(65'534, 16'384); })
    ->Name("Font/Check/HeapedPoints/65534x16384")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, HeapedPointsAtTheBound, [] { return FontShapes::HeapedPoints(32, 16'384); })
    ->Name("Font/Check/HeapedPoints/32x16384")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CheckShape, SubroutineFanAtTheFixedBound, [] { return FontShapes::SubroutineFan(3, 7, 200'000); })
    ->Name("Font/Check/SubroutineFan/3x7")
    ->Unit(benchmark::kMillisecond);

/// Baking a character's figure: the shipped faces' costliest, and the costliest that the bound on a character's work
/// lets through.
void BakeShipped(benchmark::State& state) {
    const Engine::Font font;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(font.Bake(U'\u2603'));
}

void BakeAtTheBound(benchmark::State& state) {
    // `mkdtemp` writes the name it chose over the X's, so this has to be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/bannerhold-bench-fonts-XXXXXX";
    if (mkdtemp(folder) == nullptr) return state.SkipWithError("no folder for the fonts");
    const std::filesystem::path path(folder);
    for (const std::string_view file : {Engine::Font::kMainFile, Engine::Font::kFallbackFile}) {
        // Only the main face is replaced. The fallback is copied unchanged, and read before the
        // variable is set below, so that the new folder holds both files that a font opens.
        const std::vector<unsigned char> bytes =
            file == Engine::Font::kMainFile ? FontShapes::LargeRound(500) : Engine::ReadFontFile(file);
        // The stream is a temporary, so each file is flushed and closed at the end of this
        // statement, before the font opens it.
        std::ofstream(path / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Has to come after both files are written and before the font is constructed.
    setenv(Engine::kFontFolderVariable, folder, 1);
    {
        // The inner block ends the font's life before the variable is cleared and its folder
        // deleted.
        const Engine::Font font;
        for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(font.Bake('O'));
    }
    unsetenv(Engine::kFontFolderVariable);
    std::filesystem::remove_all(path);
}

BENCHMARK(BakeShipped)->Name("Font/Bake/Snowman")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeAtTheBound)->Name("Font/Bake/LargeRound/500")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFonts)->Name("Font/Open")->Unit(benchmark::kMillisecond);

}  // namespace
