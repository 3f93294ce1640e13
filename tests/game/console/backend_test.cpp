/*
 * Checks the console's text side in three layers: the prefix tree of names, the sorted dictionary
 * that finds the nearest name, and the backend that runs lines. The backend tests push a line
 * through ExecuteLine, then read the output history, the command history and the values their
 * handlers captured. Run drops the echo, so its expectations list just what came after it. The
 * last test builds its own backend from marked members of Lamp and spawns the lamps from JSON.
 */
#include "game/console/backend/console_backend.h"
#include "game/core/engine_names.h"
#include "tests/support/engine_test.h"

namespace {

using namespace testing;
using namespace Core::DeveloperConsole::Scripts;
using namespace Core::DeveloperConsole::Scripts::Backend;

std::vector<std::string> KeysUnder(const Trie<int>& trie, std::string_view prefix) {
    std::vector<std::string> keys;
    for (const auto& entry : trie.GetByPrefix(prefix)) keys.push_back(entry.Key);
    return keys;
}

TEST(TrieTest, ListsByPrefixInTheOrderOfCreationAndPrunesWhatIsRemoved) {
    Trie<int> trie;
    for (const char* key : {"a.size", "quit", "a.list", "a", "a.sizes"}) trie.Add(key, 1);
    EXPECT_THROW(trie.Add("quit", 2), std::invalid_argument);
    EXPECT_THROW(trie.Add(std::string_view(), 2), std::invalid_argument);
    EXPECT_THROW(trie["a."], std::out_of_range);
    EXPECT_EQ(trie.Count(), 5);
    // A key comes before the longer keys that pass through it. Branches follow in the order they
    // were made: a.size opened s before a.list opened l.
    EXPECT_THAT(KeysUnder(trie, "a"), ElementsAre("a", "a.size", "a.sizes", "a.list"));
    EXPECT_THAT(KeysUnder(trie, "A"), IsEmpty());

    EXPECT_FALSE(trie.Remove("a."));
    EXPECT_TRUE(trie.Remove("a.sizes"));
    EXPECT_TRUE(trie.ContainsKey("a.size"));
    EXPECT_TRUE(trie.Remove("a.size"));
    // Removing a.size after a.sizes leaves the s branch empty, so it is dropped. Setting the key
    // again puts the branch behind l, which is why a.list now comes first.
    trie.Set("a.size", 3);
    EXPECT_THAT(trie.Keys(), ElementsAre("a", "a.list", "a.size", "quit")) << "a pruned branch is made anew";
    EXPECT_EQ(trie.Count(), 4);
    EXPECT_THAT(KeysUnder(trie, "a.l"), ElementsAre("a.list")) << "the walk stays under its prefix";

    std::array<TrieEntry<int>, 5> copy{};
    // Four entries from index 2 need six places and the array has five; from index 1 they fit
    // exactly.
    EXPECT_THROW(trie.CopyTo(copy, 2), std::out_of_range);
    trie.CopyTo(copy, 1);
    EXPECT_EQ(copy[0].Key, "");
    EXPECT_EQ(copy[3].ToString(), "[a.size, 3]");
}

TEST(AutoCompleteDictionaryTest, FindsTheNearestKeyAlphabetically) {
    AutoCompleteDictionary<int> names;
    EXPECT_THROW(names.AutoCompleteLookup("a"), std::invalid_argument);
    names.insert({{"bat", 1}, {"Cat", 2}, {"dog", 3}});
    // The order ignores case: bat, Cat, dog. By bytes, Cat would come first and c would lead to
    // dog. The lookup takes the next key at or after the text, or the last key when none follows.
    EXPECT_EQ(names.AutoCompleteLookup("c"), 2);
    EXPECT_EQ(names.AutoCompleteLookup("zzz"), 3);
    // LowerBound looks at or before the text, UpperBound at or after it. Neither falls back to the
    // other side; both throw when their side is empty.
    EXPECT_EQ(names.LowerBound("c"), 1);
    for (const auto& [name, value] : names) {
        EXPECT_EQ(names.LowerBound(name), value);
        EXPECT_EQ(names.UpperBound(name), value);
    }
    EXPECT_THROW(names.LowerBound("a"), std::invalid_argument);
    EXPECT_THROW(names.UpperBound("zzz"), std::invalid_argument);
}

struct Lamp final : Behaviour {
    struct Watts : Common::RVar<int> {};

    void Blink(int times, bool isFast) { blinks += isFast ? 2 * times : times; }
    void SetLabel(const std::string& text) { label = text; }

    bool isOn = false;
    Watts watts;
    int blinks = 0;
    std::string label;
};

const RegisterBehaviour<Lamp> kLamp("ConsoleTestLamp");

class ConsoleBackendTest : public EngineTest {
protected:
    /// What running the line wrote after its echo.
    static std::vector<std::string> Run(ConsoleBackend& console, const std::string& line) {
        const auto before = std::ssize(console.OutputHistory());
        console.ExecuteLine(line);
        // The first new line is skipped as the echo, so the line passed in must be one that the
        // console recognises.
        return {console.OutputHistory().begin() + before + 1, console.OutputHistory().end()};
    }

    ConsoleBackend backend{true, {}};
};

TEST_F(ConsoleBackendTest, EchoesKnownLinesRefusesOthersAndCapturesTheLog) {
    backend.ExecuteLine("   ");
    backend.ExecuteLine("jump high");
    Log::Warning("careful");
    EXPECT_FALSE(App().IsQuitRequested());
    backend.ExecuteLine(" quit ");
    EXPECT_TRUE(App().IsQuitRequested());
    EXPECT_THAT(backend.CommandHistory(), ElementsAre("jump high", " quit "));
    EXPECT_THAT(backend.OutputHistory(),
                ElementsAre("<color=red>Unrecognised command or variable name: jump</color>",
                            "<color=#FFFFFF>[WNG]: careful</color>", "<color=#FFFFFF>[CMD]:  quit </color>"));
    EXPECT_THAT(
        Run(backend, "console.list"),
        ElementsAre("All Commands : ", "console.list - <color=#FFFFFF></color>\nquit - <color=#FFFFFF></color>\n"));
}

TEST_F(ConsoleBackendTest, ANameGoesWithItsLastOwnerAndCanComeBack) {
    std::vector<Tokens> calls;
    const auto record = [&](const Tokens& tokens) { calls.push_back(tokens); };
    const int first = 0;
    const int second = 0;
    backend.RegisterCommand("say", &first, record, "");
    backend.RegisterCommand("say", &second, record, "");
    EXPECT_THROW(backend.RegisterVariable<int>([](int) {}, &first, "say", ""), std::invalid_argument);
    backend.ExecuteLine("say  a");
    // Both owners' handlers run for one line, and the double space yields an empty token.
    EXPECT_THAT(calls, ElementsAre(Tokens{"say", "", "a"}, Tokens{"say", "", "a"}));

    backend.RemoveCommandIfExists("say", &first);
    backend.ExecuteLine("say");
    backend.RemoveCommandIfExists("say", &second);
    backend.ExecuteLine("say");
    EXPECT_THAT(calls, SizeIs(3));
    // The trie holds the name even after its last owner has left, so finding it there does not
    // mean that the line would run.
    EXPECT_TRUE(backend.CommandsTrie().ContainsKey("say"));

    // The handler removes itself while it runs and still uses its captures and tokens afterwards,
    // so both must outlive the removal. The next say finds no owner: 3 + 1 = 4 calls.
    const auto once = [&](const Tokens& tokens) {
        backend.RemoveCommandIfExists("say", &first);
        record(tokens);
    };
    backend.RegisterCommand("say", &first, once, "");
    backend.ExecuteLine("say");
    backend.ExecuteLine("say");
    EXPECT_THAT(calls, SizeIs(4));
}

TEST_F(ConsoleBackendTest, AVariableIsSetExactlyWhenItSaysSo) {
    int count = 0;
    float scale = 0;
    backend.RegisterVariable<int>([&](int value) { count = value; }, this, "count", "");
    backend.RegisterVariable<float>([&](float value) { scale = value; }, this, "scale", "");

    EXPECT_THAT(Run(backend, "count"), IsEmpty());
    EXPECT_THAT(Run(backend, "scale  +1.5"), ElementsAre("scale has been set to +1.5"));
    EXPECT_THAT(Run(backend, "count -2 a b"), ElementsAre("Warning: 2additional parameters will be dropped:", "\"a\"",
                                                          "\"b\"", "count is set to -2"));

    // 2147483648 is one past the largest int, and 1e99 is beyond float. A line is recorded and
    // echoed before its value is converted, so after the throw the echo is the last output and the
    // old values stand.
    for (const char* line : {"count big", "count 3x", "count 1.5", "count 2147483648", "count +-1", "count +",
                             "scale nan", "scale inf", "scale 1e99"}) {
        EXPECT_THROW(backend.ExecuteLine(line), ConversionError) << line;
        EXPECT_EQ(backend.CommandHistory().back(), line);
        EXPECT_THAT(backend.OutputHistory().back(), HasSubstr("[CMD]"));
    }
    EXPECT_EQ(count, -2);
    EXPECT_EQ(scale, 1.5f);

    backend.UnregisterVariable<int>("count", this);
    backend.UnregisterVariable(dynamic_cast<const VariableBase&>(*backend.MasterDictionary().at("scale")));
    EXPECT_THAT(backend.MasterDictionary(), ElementsAre(Key("console.list"), Key("quit")));
}

TEST_F(ConsoleBackendTest, MarkedMembersReachEveryBehaviourOfTheirClass) {
    using namespace Core::DeveloperConsole::Scripts::Common;
    // The true flag joins the method's name to the prefix, giving lamp.Blink. The second method
    // clashes with the built-in quit, and the property clashes with the field on, which keeps the
    // name.
    ConsoleBackend console(
        false, {},
        {{.methods = {MarkMethod({"lamp", "", true}, "Blink", &Lamp::Blink),
                      MarkMethod({"quit"}, "Blink", &Lamp::Blink)},
          .fields = {MarkField({"on"}, &Lamp::isOn), MarkField({"watts"}, &Lamp::watts)},
          .properties = {MarkProperty({"label"}, &Lamp::SetLabel), MarkProperty({"on"}, &Lamp::SetLabel)}}});
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Multiple Attribute ConsoleCommands with the same name: quit , this is not allowed.",
                            "Multiple Attribute Variables with the same name: on , this is not allowed."));
    const auto spawnLamp = [] { return &Spawn(R"({"behaviours": {"ConsoleTestLamp": {}}})").Get<Lamp>(); };
    // The lamps are spawned after the console is built, so marked members cannot be tied to
    // instances at construction.
    const std::array lamps{spawnLamp(), spawnLamp()};

    for (const char* line : {"lamp.Blink 3 True extra", "on 1 ", "watts 60", "label hall"}) {
        EXPECT_THAT(Run(console, line), IsEmpty()) << line;
    }
    EXPECT_THAT(Run(console, "lamp.Blink 3"), ElementsAre("Wrong parameters count"));
    // A method's bool takes True but not 1, although the variable on accepted 1. The index in the
    // message counts from zero.
    EXPECT_THAT(Run(console, "lamp.Blink 3 1"), ElementsAre(StartsWith("param(1) -")));
    for (const Lamp* lamp : lamps) {
        EXPECT_EQ(std::tuple(lamp->blinks, lamp->isOn, lamp->watts.Value, lamp->label),
                  std::tuple(6, true, 60, "hall"));
    }

    // Here a bad value is answered in the output instead of thrown, and the field drops from 60 to
    // 0; the registered variables kept theirs.
    EXPECT_THAT(Run(console, "watts many"), ElementsAre(StartsWith("command/variable | watts : ")));
    EXPECT_EQ(lamps[0]->watts.Value, 0);
}

}  // namespace
