/*
 * Checks the generator's front half, from declaration text through `Parse` and `BuildRegistries`
 * to the registries, without writing any generated code. `Declare` turns a text into declarations,
 * and `Texts` picks one string member out of a list so that a whole order can be compared at once.
 * The expected orders matter because the writers number components by their position among a
 * registry's entries.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "tools/codegen/parser.h"
#include "tools/codegen/registry.h"

namespace Codegen {
namespace {

using testing::ElementsAre;

Declarations Declare(const std::string& text) {
    Declarations declarations;
    std::istringstream stream(text);
    // The name given here is what error messages carry in front of the line number, as in
    // `test.components:2`.
    Parse("test.components", stream, declarations);
    return declarations;
}

template <class Item>
std::vector<std::string> Texts(const std::vector<Item>& items, std::string Item::*member) {
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(item.*member);
    return texts;
}

// Entries sort by full class name regardless of case: `AliveBare` precedes `AliveComponent`,
// `ALLBusyComponent` follows `AliveListenerComponent`, and `Core.Common.ZoneComponent` precedes
// `CorpseComponent`. The listener components that events bring are sorted in among them.
TEST(CodegenTest, IndicesFollowFullClassNamesAndEventsBareNames) {
    const Declarations declarations = Declare(R"(
        context Game
        ALLBusy     flag event
        Alive       flag event
        AliveCount  value:int event:any
        AliveBare   flag bare
        Corpse      flag
        namespace Core.Common
        Zone        flag
        context Game Ui
        Ads         flag event)");
    const std::vector<Registry> registries = BuildRegistries(declarations);
    ASSERT_EQ(registries.size(), 2U);
    EXPECT_THAT(Texts(registries[0].entries, &Entry::name),
                ElementsAre("AliveBare", "Alive", "AliveCount", "AliveListener", "ALLBusy", "ALLBusyListener",
                            "AnyAliveCountListener", "Ads", "Zone", "Corpse", "GameAdsListener"));
    // Events sort by the component's bare name: Ads, Alive, AliveCount, ALLBusy. `Ads` belongs to
    // two contexts, so its stem carries the context's name, and `event:any` puts `Any` in front.
    EXPECT_THAT(Texts(registries[0].events, &Event::stem), ElementsAre("GameAds", "Alive", "AnyAliveCount", "ALLBusy"));
    EXPECT_THAT(Texts(registries[1].entries, &Entry::fullName),
                ElementsAre("Core.Common.AdsComponent", "UiAdsListenerComponent"));
}

// A is declared before B, yet B is cleaned up first. The order may be spread over several lines
// and may name a component before its declaration.
TEST(CodegenTest, CleanupsRunAsListed) {
    const Declarations declarations =
        Declare("context Game\ncleanup-order B\nA flag cleanup:remove\nB flag cleanup:destroy\ncleanup-order A");
    EXPECT_THAT(BuildRegistries(declarations)[0].cleanups,
                ElementsAre(testing::Field(&Component::name, "B"), testing::Field(&Component::name, "A")));
}

// Names inside template arguments are qualified too, `string` becomes `::std::string`, and `const`
// and the number 3 stay as they are.
TEST(CodegenTest, FieldTypesAreQualifiedFromTheGlobalNamespace) {
    const Declarations declarations = Declare("context Game\nUnit a:Engine::Ref<const Unit> b:std::array<string, 3>");
    EXPECT_THAT(Texts(declarations.components[0].fields, &Field::type),
                ElementsAre("::Engine::Ref<const ::Unit>", "::std::array<::std::string, 3>"));
}

TEST(CodegenTest, ABadDeclarationIsReportedWithFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "2: error: A must be either a 'flag' or have fields"},
        {"A flag value:int", "2: error: A must be either"},
        {"A flag evnt", "2: error: unknown option 'evnt'"},
        {"A flag cleanup:later", "2: error: unknown option 'cleanup:later'"},
        {"A value:", "2: error: 'value:' is not of the form name:type"},
        {"A value:std::vector<int", "2: error: unbalanced"},
        {"A value:int prefix:request", "2: error: only a flag takes a prefix"},
        {"A value:float index", "2: error: an index needs"},
        {"A flag saved", "2: error: a flag has no value to save"},
        {"namespac Core", "2: error: 'namespac' is no keyword"},
        {"A flag\n\n# twice\nnamespace N\nA flag", "6: error: A is already declared at test.components:2"},
        {"A flag event\nAListener flag", "3: error: AListener is already declared"},
        {"A flag\ncontext Ui\nA flag", "4: error: AComponent is already declared"},
        {"A flag cleanup:remove", "2: error: A is missing from the cleanup order of Game"},
        {"A flag\ncleanup-order A", "3: error: A is not declared with a cleanup"},
        {"A flag cleanup:remove\ncleanup-order A A", "3: error: A is twice"},
    };
    // Parsing and building run inside one lambda, so a case passes whichever of the two steps
    // reports the error.
    for (const auto& bad : cases) {
        EXPECT_THAT([&] { BuildRegistries(Declare(std::string("context Game\n") + bad.first)); },
                    testing::ThrowsMessage<DeclarationError>(
                        testing::StartsWith(std::string("test.components:") + bad.second)));
    }
    // A component needs a context before it. Parsing alone finds this out, as no registries are
    // built here.
    EXPECT_THROW(Declare("A flag"), DeclarationError);
}

}  // namespace
}  // namespace Codegen
