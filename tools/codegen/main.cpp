// Turns the *.components files into C++: codegen OUTPUT_FOLDER FILE...

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "tools/codegen/parser.h"
#include "tools/codegen/registry.h"
#include "tools/codegen/writers.h"

namespace Codegen {
namespace {

/// An unchanged file keeps its time, so that nothing is compiled again for it.
void WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::ostringstream present;
    // A file that does not exist reads as empty, which differs from any text worth writing, so it
    // gets created below.
    present << std::ifstream(path).rdbuf();
    if (present.str() == text) return;
    std::ofstream file(path);
    // Flushing brings out errors of buffered output while they can still be reported; the
    // destructor would swallow them. A file that could not be opened fails the same test.
    if (!(file << text).flush()) throw std::runtime_error(fmt::format("{}: error: cannot write", path.string()));
}

void Generate(const std::filesystem::path& folder, std::span<char*> fileNames) {
    Declarations declarations;
    // All files add to one Declarations. Nothing is written until every file is parsed and the
    // registries are built, so an error up to there leaves the earlier output untouched.
    for (const char* fileName : fileNames) {
        std::ifstream file(fileName);
        if (!file) throw std::runtime_error(fmt::format("{}: error: cannot read", fileName));
        Parse(fileName, file, declarations);
    }
    const std::vector<Registry> registries = BuildRegistries(declarations);
    std::filesystem::create_directories(folder);
    WriteIfChanged(folder / "components.h", WriteComponentsHeader(declarations, registries));
    const Interface interface = WriteInterface(declarations, registries);
    WriteIfChanged(folder / "contexts.h", interface.header.text());
    WriteIfChanged(folder / "accessors.cpp", interface.source.text());
    WriteIfChanged(folder / "contexts.cpp", WriteContextsSource(registries));
    WriteIfChanged(folder / "systems.cpp", WriteSystemsSource(registries));
}

}  // namespace
}  // namespace Codegen

int main(int argc, char** argv) {
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    // The program's own name counts as well, so three means a folder and at least one file, and
    // subspan(2) stays in range.
    if (arguments.size() < 3) {
        fmt::print(stderr, "usage: codegen OUTPUT_FOLDER FILE.components...\n");
        return 2;
    }
    try {
        Codegen::Generate(arguments[1], arguments.subspan(2));
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
