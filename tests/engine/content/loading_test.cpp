/*
 * Loads templates and assets from supplied text and from real folders, and checks both what is
 * built and how faults are told. Probe and Recipe give the loader fields of many kinds to fill,
 * and Supply puts a text where a file of that name would be. A fault must come out as a
 * ContentError on one line of valid text that names the file to mend. The later tests point the
 * content library at temporary folders, to cover what can be wrong with a folder or a file itself.
 */
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/app/quoted.h"
#include "engine/content/content_library.h"
#include "tests/support/engine_test.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

enum class Mood { Calm, Cross };

// Found through the type of its argument, whose value is not used. The names must stand in the
// order of the enumerators, since nothing else joins the two.
constexpr auto EnumNames(Mood) {
    return std::to_array<std::string_view>({"Calm", "Cross"});
}

struct Recipe {
    // The folder that LoadAsset looks in, so "cake" is read from recipes/cake.
    static constexpr std::string_view kFolder = "recipes";

    // Keeps its entries in the order in which they were given, which the test of extending relies
    // on.
    NamedList<int> amounts;

    void Describe(Fields& fields) { fields.Add("amounts", amounts); }
};

// Its fields cover bounded and free numbers, an enum, references to objects and behaviours, lists,
// nested structures, a template and an asset. Content finds them by the names given in Describe,
// and a name not listed there is refused.
struct Probe final : Behaviour {
    struct Slot {
        Ref<SceneObject> object;

        void Describe(Fields& fields) { fields.Add("object", object); }
    };

    // The values here stand for whatever the content leaves out, so each must itself keep the
    // bounds set in Describe.
    int count = 1;
    float speed = 0.0f;
    float size = 1.0f;
    Mood mood = Mood::Calm;
    Ref<Probe> partner;
    std::vector<Ref<SceneObject>> members;
    std::vector<Slot> slots;
    Template<> spawns;
    Asset<Recipe> recipe;

    void Describe(Fields& fields) override {
        // AtLeast allows the bound itself, so a count of 1 passes; Above, used for the size, does
        // not allow it.
        fields.Add("count", count).AtLeast(1);
        fields.Add("speed", speed);
        fields.Add("size", size).Above(0);
        fields.Add("mood", mood);
        fields.Add("partner", partner);
        fields.Add("members", members);
        fields.Add("slots", slots);
        fields.Add("spawns", spawns);
        fields.Add("recipe", recipe);
    }
};

// Runs before any test, and makes "Probe" a behaviour that JSON can name; otherwise each template
// here would fail as naming an unknown one.
const RegisterBehaviour<Probe> kProbe("Probe");

class LoadingTest : public EngineTest {
protected:
    // The name goes without its ending, which the messages then show: "templates/broken" is told
    // as templates/broken.json.
    static void Supply(const std::string& file, std::string_view text) { Service<ContentLibrary>().Supply(file, text); }
};

TEST_F(LoadingTest, ATemplateExtendsAnotherAndItsCopiesPointAtThemselves) {
    Supply("templates/squad", R"({
        "behaviours": {"Probe": {"count": 3, "speed": 2, "partner": "Leader", "members": "Ranks/*", "slots": [{"object": "Ranks"}]}},
        "children": [{"name": "Leader", "behaviours": {"Probe": {}}},
                     {"name": "Ranks", "children": [{"position": [0, 0, 1], "row": {"count": 3, "step": [2, 0, 0]}}]}]})");
    // Gives only what differs. The override reaches into the child that comes from squad and
    // changes its mood without repeating the rest.
    Supply("templates/fast_squad", R"({
        "template": "squad", "behaviours": {"Probe": {"speed": 9}},
        "overrides": {"Leader": {"behaviours": {"Probe": {"mood": "Cross"}}}}})");

    const auto squad = LoadTemplate<Probe>("fast_squad");
    // A first copy that nothing reads, so that references of the second one leading to the wrong
    // copy would be caught by the parent checks below.
    squad.Instantiate();
    Probe& copy = squad.Instantiate({10, 0, 0}, {});

    // The count comes from squad untouched, and the speed of 9 replaces squad's 2.
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.speed, 9.0f);
    EXPECT_EQ(copy.partner->mood, Mood::Cross);
    EXPECT_EQ(copy.partner->Object().Parent(), &copy.Object());
    EXPECT_EQ(copy.slots.at(0).object->Parent(), &copy.Object());
    ASSERT_EQ(copy.members.size(), 3U);
    // The third in the row stands 2 * 2 = 4 from the first, and the copy was placed at x 10, which
    // gives 14.
    EXPECT_THAT(copy.members[2]->Position(), IsNear({14, 0, 1}));
}

TEST_F(LoadingTest, AnAssetIsSharedAndChangesSingleEntriesOfWhatItExtends) {
    Supply("recipes/bread", R"({"amounts": {"flour": 5, "salt": 1, "water": 3}})");
    // A null takes the entry away, a known name changes its value in place and a new name goes to
    // the end, hence flour, water, sugar.
    Supply("recipes/cake", R"({"extends": "bread", "amounts": {"salt": null, "water": 1, "sugar": 4}})");

    const auto cake = LoadAsset<Recipe>("cake");

    EXPECT_THAT(cake->amounts, ElementsAre(std::pair("flour", 5), std::pair("water", 1), std::pair("sugar", 4)));
    // Compares the handles and not the contents: the recipe that a behaviour names must be the
    // very one loaded before.
    EXPECT_EQ(Spawn(R"({"behaviours": {"Probe": {"recipe": "cake"}}})").Get<Probe>().recipe, cake);
}

TEST_F(LoadingTest, BrokenContentNamesItsFileAndPath) {
    Supply("recipes/loop", R"({"extends": "loop"})");
    // A whole template of 30 objects, placed 2,000 times over: the list of places is what to mend.
    Supply("templates/platoon",
           fmt::format(R"({{"children": [{}]}})", fmt::join(std::vector<std::string>(30, "{}"), ", ")));
    // 2,000 places of 31 objects each make 62,000. The template is small by itself, so the message
    // must name the entry that places it.
    const std::string crowd = fmt::format(R"({{"children": [{{}}, {{"template": "platoon", "at": [{}]}}]}})",
                                          fmt::join(std::vector<std::string>(2000, "[0, 0]"), ", "));
    // Numbers fail at different stages. 1e400 is too large for a double and stops the parser at
    // column 40, where the number ends; 1e300 can be parsed but does not fit the float. Where a
    // field has a bound that the number breaks, the bound is told, as for the count of
    // -30000000000. Names with line breaks or quotes must come back escaped.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"name": )", "parse error"},
        {R"({"name": "a", "name": "b"})", "given twice"},
        {R"({"children": [{}, {"colour": 1}]})", "children[1].colour: is not a known field"},
        {R"({"behaviours": {"Nothing": {}}})", "behaviours.Nothing: is not a known behaviour"},
        {R"({"behaviours": {"No\nbody\"": {}}})", R"(behaviours."No\nbody\"": is not a known behaviour)"},
        {R"({"template": "a\nb\""})", R"(template: "a\nb\"" is not a name inside the content folder)"},
        {R"({"behaviours": {"Probe": {"cont": 2}}})", "behaviours.Probe.cont: is not a known field"},
        {R"({"behaviours": {"Probe": {"count": 1.5}}})", "Probe.count: must be a whole number"},
        {R"({"behaviours": {"Probe": {"count": 0}}})", "Probe.count: must be at least 1"},
        {R"({"behaviours": {"Probe": {"speed": 1e300}}})", "Probe.speed: is too large"},
        {R"({"behaviours": {"Probe": {"speed": 1e400}}})", "parse error at line 1, column 40: number overflow parsing"},
        {"{\"name\": \"a\xff\xc3\"}", R"(ill-formed UTF-8 byte; last read: '"a\xff')"},
        {"{\"name\": \"a\xc3\xa9\"} \xe2\x82", "last read: '\"a\xc3\xa9\"} \\xe2'"},
        {R"({"behaviours": {"Probe": {"speed": -1e300}}})", "Probe.speed: is too small"},
        {R"({"behaviours": {"Probe": {"size": -1e30}}})", "Probe.size: must be above 0"},
        {R"({"behaviours": {"Probe": {"count": -30000000000}}})", "Probe.count: must be at least 1"},
        {R"({"children": [{"position": [0, -3e9, 0]}]})", "children[0].position[1]: is too small"},
        {R"({"behaviours": {"Probe": {"mood": "Sad"}}})", "Probe.mood: must be one of Calm, Cross"},
        {R"({"behaviours": {"Probe": {"partner": "Nobody"}}})", "Probe.partner: there is no object"},
        {R"({"behaviours": {"Probe": {"partner": "A"}}, "children": [{"name": "A"}]})", "lacks the behaviour"},
        {R"({"behaviours": {"Probe": {"spawns": "broken"}}})", "Probe.spawns: \"templates/broken\" refers to itself"},
        {R"({"children": [{"template": "broken"}]})", "children[0].template: \"broken\" contains itself"},
        {R"({"template": "absent"})", R"(template: there is no file "/)"},  // by its whole path
        {R"({"template": "../../README"})", "is not a name inside the content folder"},
        {R"({"children": [{"grid": {"count": [40, 40], "step": 1}, "children": [{"row": {"count": 99, "step": 1}}]}]})",
         "children[0]: makes too many objects"},
        {crowd.c_str(), "children[1]: makes too many objects"},
    };
    for (const auto& broken : cases) {
        // Each case takes the place of the last under the same name, so a case that mentions
        // "broken" refers to the very template being loaded.
        const auto load = [&] {
            Supply("templates/broken", broken.json);
            LoadTemplate("broken");
        };
        // ValidUtf8 changes only bytes that form no character, so a message that comes back
        // unchanged held none.
        const auto isText = [](std::string_view message) { return ValidUtf8(message) == message; };
        EXPECT_THAT(load,
                    ThrowsMessage<ContentError>(AllOf(StartsWith("templates/broken.json: "), HasSubstr(broken.message),
                                                      Not(HasSubstr("\n")), testing::Truly(isText))));
    }
    // A template too large on its own, placed twice: the template is what to mend, at its entry that runs over.
    Supply("templates/horde",
           fmt::format(R"({{"children": [{}]}})", fmt::join(std::vector<std::string>(60'000, "{}"), ", ")));
    // 60,000 children are too many even for one copy, so the blame falls on the template's own
    // file, at its 50,000th child, and not on the entry that places it twice.
    EXPECT_THAT(
        [this] { Spawn(R"({"children": [{"template": "horde", "at": [[0, 0], [1, 1]]}]})"); },
        ThrowsMessage<ContentError>(StartsWith("templates/horde.json: children[49999]: makes too many objects")));
    // The recipe extends itself; the loader must notice the circle and not follow it for ever.
    EXPECT_THAT([] { LoadAsset<Recipe>("loop"); },
                ThrowsMessage<ContentError>(HasSubstr("recipes/loop.json: extends")));
    // What an asset takes from the one it extends is blamed on that one; what it gives itself, on itself.
    Supply("recipes/plain", R"({"amounts": {"flour": 1.5, "salt": 1}})");
    // Two entries are wrong here, the flour of 1.5 taken from plain and its own icing. The flour
    // comes first in the order and is blamed on the file that wrote it.
    Supply("recipes/iced", R"({"extends": "plain", "amounts": {"salt": 2, "icing": true}})");
    // Replaces the faulty flour by a whole number, so plain is no longer at fault and only the
    // sugar, its own, is left to blame.
    Supply("recipes/sugared", R"({"extends": "plain", "amounts": {"flour": 1, "sugar": "much"}})");
    EXPECT_THAT([] { LoadAsset<Recipe>("iced"); },
                ThrowsMessage<ContentError>(StartsWith("recipes/plain.json: amounts.flour: must be a whole number")));
    EXPECT_THAT([] { LoadAsset<Recipe>("sugared"); },
                ThrowsMessage<ContentError>(StartsWith("recipes/sugared.json: amounts.sugar: must be a whole number")));
}

/// Whether a message is whole, valid text on one line.
bool IsOneLineOfText(std::string_view message) {
    // Both halves are needed: a line break is valid UTF-8, and a line without one may still hold
    // stray bytes.
    return ValidUtf8(message) == message && message.find('\n') == std::string_view::npos;
}

// Tells three bad folders apart from a good one that merely lacks a file. The whole message is
// compared, so it must be the same whether a scene, a template or a bundle is asked for first.
TEST_F(LoadingTest, AContentFolderThatIsMissingEmptyOrAFileIsSaidToBeSo) {
    const Playtest::TemporaryFolder empty;
    const Playtest::TemporaryFolder other;
    // Serves twice: its path is the folder that is really a file, and its presence makes the
    // folder around it one that is not empty.
    std::ofstream(other.Path() / "file") << "{}";
    const struct {
        std::filesystem::path folder;
        std::string message;
    } cases[] = {
        {"", R"(The content folder "" is missing or empty)"},
        {empty.Path() / "gone",
         fmt::format("The content folder {} is missing or empty", Quoted((empty.Path() / "gone").string()))},
        {empty.Path(), fmt::format("The content folder {} is missing or empty", Quoted(empty.Path().string()))},
        {other.Path() / "file",
         fmt::format("The content folder {} is not a folder", Quoted((other.Path() / "file").string()))},
    };
    for (const auto& example : cases) {
        // Stands outside the expectations, so the fault has to come from each load that follows
        // and not from the setting of the folder.
        Service<ContentLibrary>().SetFolder(example.folder);
        // A scene is read by its name, and a template found first, as the start's first card is.
        EXPECT_THAT([] { Service<ContentLibrary>().Read("scenes/Boot"); },
                    ThrowsMessage<ContentError>(testing::StrEq(example.message)));
        EXPECT_THAT([] { LoadTemplate("ui/notice"); }, ThrowsMessage<ContentError>(testing::StrEq(example.message)));
        EXPECT_THAT([] { Bundle("levels"); }, ThrowsMessage<ContentError>(testing::StrEq(example.message)));
    }
    // A folder that holds something blames the file that it lacks.
    Service<ContentLibrary>().SetFolder(other.Path());
    // The folder now holds a file, so it is no longer called missing or empty, and the message
    // turns to the file that was looked for.
    EXPECT_THAT([] { Service<ContentLibrary>().Read("scenes/Boot"); },
                ThrowsMessage<ContentError>(
                    testing::StrEq(fmt::format("The content file {} cannot be read: there is no such file",
                                               Quoted((other.Path() / "scenes/Boot.json").string())))));
    // A file that another names is named by its whole path, as one read by its own name is.
    EXPECT_THAT(
        [] { LoadTemplate("ui/notice"); },
        ThrowsMessage<ContentError>(testing::StrEq(fmt::format(
            R"("ui/notice": there is no file {})", Quoted((other.Path() / "templates/ui/notice.json").string())))));
}

// Puts each kind of unreadable file in two places, as a scene read by its own name and as a
// template, and expects the same reason from both. A reader that waited on the pipe, or read the
// device to its end, would never return, so the kind of file has to be known before its bytes are
// read.
TEST_F(LoadingTest, AContentFileThatCannotBeReadSaysWhyWithoutWaitingOnItOrReadingItWhole) {
    const Playtest::TemporaryFolder temporary;
    using Make = std::function<void(const std::filesystem::path&)>;
    // Gives back a maker that holds its own copy of the bytes, since it is called long after this
    // call has ended.
    const auto write = [](std::string bytes) {
        return [bytes](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << bytes; };
    };
    // In a message, {path} stands for the whole quoted path and {file} for the name inside the
    // content folder. Files that cannot be read are told by the first, and text that cannot be
    // parsed by the second.
    const struct {
        const char* what;
        Make make;
        std::string message;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "The content file {path} cannot be read: it is a folder"},
        // A pipe that nothing writes to, which would hold a reader that waits for it for good.
        {"a pipe", [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "The content file {path} cannot be read: it is a named pipe, not a file"},
        {"a device", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "The content file {path} cannot be read: it is a device, not a file"},
        {"a link to itself", [](const std::filesystem::path& file) { std::filesystem::create_symlink(file, file); },
         "The content file {path} cannot be read: it is a link that leads round in a circle"},
        {"a broken link", [](const std::filesystem::path& file) { std::filesystem::create_symlink("gone", file); },
         "The content file {path} cannot be read: there is no such file"},
        {"empty", write(""), "The content file {path} cannot be read: it is empty"},
        // A gigabyte with none of it on the disk, refused for its size alone; a byte past the bound, the same.
        {"1 GB",
         [](const std::filesystem::path& file) {
             // Makes an empty file, closed again at the end of the statement, because resize_file
             // needs one that exists.
             std::ofstream(file).flush();
             std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
         },
         "The content file {path} cannot be read: it is larger than 1 MB"},
        {"one byte too many",
         [](const std::filesystem::path& file) {
             std::ofstream(file).flush();
             // 1 << 20 is 1,048,576 bytes, the 1 MB of the message, so this file is over it by a
             // single byte.
             std::filesystem::resize_file(file, (std::uintmax_t{1} << 20) + 1);
         },
         "The content file {path} cannot be read: it is larger than 1 MB"},
        {"bytes that are no text", write("{\"name\": \"a\xff\x01\"}"), "{file}: parse error at line 1"},
    };
    for (const auto& [what, make, message] : cases) {
        // A folder whose name holds a line break, a quote and a byte that is no text, which each message escapes.
        const std::filesystem::path folder = temporary.Path() / (std::string("content \"") + what + "\"\n\xff");
        // Both folders are made for each case, so what fails is the file and never the way to it.
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::create_directories(folder / "templates");
        make(folder / "scenes/Boot.json");
        make(folder / "templates/card.json");
        // Each case has a folder of its own name, so nothing read for an earlier case can answer
        // for this one.
        Service<ContentLibrary>().SetFolder(folder);
        const std::pair<std::string, std::function<void()>> loads[] = {
            {"scenes/Boot.json", [] { Service<ContentLibrary>().Read("scenes/Boot"); }},
            {"templates/card.json", [] { LoadTemplate("card"); }},
        };
        for (const auto& [file, load] : loads) {
            // The pattern is known only while running, so fmt::runtime lifts the check made when
            // compiling. Both names are passed each time, and the one that a message does not use
            // is ignored.
            const std::string expected = fmt::format(fmt::runtime(message), fmt::arg("file", file),
                                                     fmt::arg("path", Quoted((folder / file).string())));
            EXPECT_THAT(load, ThrowsMessage<ContentError>(AllOf(HasSubstr(expected), testing::Truly(IsOneLineOfText))))
                << what << " at " << file;
        }
    }
}

}  // namespace
}  // namespace Engine
