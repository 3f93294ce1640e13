#include "engine/app/message_box.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/store.h"
#include "tools/playtest/temporary_folder.h"

namespace Engine {
namespace {

using testing::HasSubstr;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    return lines;
}

/// The words, whatever the breaks between them.
std::string Words(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

TEST(MessageBoxTest, ARefusedStartIsToldInItsOwnWordsInLinesThatFitTheBox) {
    const Playtest::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "a folder whose name is long enough to need a line of its own";
    std::filesystem::create_directories(path / "save.db");
    std::string reason;
    try {
        Store().Open(path);
    } catch (const StoreError& error) {
        reason = error.what();
    }
    ASSERT_THAT(reason, HasSubstr("it is not a file"));

    const MessageBoxText box = RefusedStartBox(reason);
    EXPECT_EQ(box.title, "Bannerhold cannot start");
    EXPECT_EQ(Words(box.text), reason) << "the same reason as the error stream's";
    const std::vector<std::string> lines = Lines(box.text);
    EXPECT_GT(lines.size(), 2U);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.size() <= 64 || line.find('"') != std::string::npos) << line;
        EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << line;
    }
    EXPECT_THAT(box.text, HasSubstr((path / "save.db").string())) << "a quoted path is never broken";
}

TEST(MessageBoxTest, AReasonTooLongForAnyDisplayIsCutInTheMiddleOfItsWordsAndAfterItsLastLine) {
    // A save folder's name of 5,000 characters, of two bytes each, made a box wider than the display could hold.
    std::string name;
    for (int i = 0; i < 2500; ++i) name += "\xc3\xa9";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + "end");
    std::string reason;
    try {
        Store().Open(path);
    } catch (const StoreError& error) {
        reason = error.what();
    }
    ASSERT_THAT(reason, HasSubstr("its name is too long"));

    const std::vector<std::string> lines = Lines(RefusedStartBox(reason).text);
    const std::string quoted = "\"" + path.string() + "\"";
    const auto cut = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.find("...") != std::string::npos; });
    ASSERT_NE(cut, lines.end());
    const auto characters = std::count_if(cut->begin(), cut->end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    EXPECT_EQ(characters, 100) << "characters are counted, not their bytes";
    EXPECT_TRUE(quoted.starts_with(cut->substr(0, cut->find("...")))) << *cut;
    EXPECT_TRUE(quoted.ends_with(cut->substr(cut->find("...") + 3))) << *cut;
    EXPECT_THAT(*cut, HasSubstr("\xc3\xa9...\xc3\xa9")) << "cut between characters";

    std::string manyLines;
    for (int i = 1; i <= 100; ++i) manyLines += fmt::format("line {}\n", i);
    const std::vector<std::string> kept = Lines(RefusedStartBox(manyLines).text);
    ASSERT_EQ(kept.size(), 30U);
    EXPECT_EQ(kept.front(), "line 1");
    EXPECT_EQ(kept[28], "line 29");
    EXPECT_EQ(kept.back(), "...");

    // A break that ends the last line adds no line to cut.
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += fmt::format("line {}\n", i);
    EXPECT_EQ(RefusedStartBox(thirty).text, thirty);
    EXPECT_EQ(Lines(RefusedStartBox(thirty + "line 31").text).back(), "...");
}

TEST(MessageBoxTest, LinesAreBrokenAtBlanksAndKeepTheTextsOwnBreaks) {
    const struct {
        const char* text;
        const char* broken;
        std::size_t longest = std::string_view::npos;
    } cases[] = {
        {"", ""},
        {"short", "short"},
        {"one two three four", "one two\nthree four"},
        {"one\n\ntwo three four five", "one\n\ntwo three\nfour five"},
        {"a /very/long/path/that/fits/nowhere b", "a\n/very/long/path/that/fits/nowhere\nb"},
        {"in \"my saves\" now", "in\n\"my saves\"\nnow"},
        // Columns and the longest word count characters, not their bytes.
        {"\u00e9 \u00e9 \u00e9 \u00e9 \u00e9 \u00e9", "\u00e9 \u00e9 \u00e9 \u00e9 \u00e9\n\u00e9"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 a", "\u00e9\u00e9...\u00e9\u00e9 a", 7},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 7},
    };
    for (const auto& example : cases)
        EXPECT_EQ(BreakIntoLines(example.text, 10, example.longest), example.broken) << example.text;
}

TEST(MessageBoxTest, AnUnsavedQuitSaysWhatIsLostAndWhatPlayingOnKeeps) {
    const MessageBoxText box = UnsavedQuitBox("Progress can't be saved: the disk is full.\nNot kept: the stage won.");
    EXPECT_EQ(box.title, "Bannerhold cannot save your progress");
    EXPECT_THAT(Lines(box.text),
                testing::ElementsAre("Progress can't be saved: the disk is full.", "Not kept: the stage won.", "",
                                     "Keep playing, and it is saved as soon as the disk takes it",
                                     "again. Quit, and it is lost."));
}

}  // namespace
}  // namespace Engine
