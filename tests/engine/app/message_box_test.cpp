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

/// The text without its breaks and blanks, which a long word's break falls between.
std::string Unbroken(std::string text) {
    std::erase_if(text, [](char byte) { return byte == '\n' || byte == ' '; });
    return text;
}

std::size_t Characters(const std::string& line) {
    return static_cast<std::size_t>(std::ranges::count_if(line, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

/// Every line fits the box, and none begins within a character or with a blank.
void ExpectFits(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        EXPECT_LE(Characters(line), 64U) << line;
        EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << line;
        EXPECT_FALSE(!line.empty() && (line.front() & 0xC0) == 0x80) << "cut between characters: " << line;
    }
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
    EXPECT_EQ(Unbroken(box.text), Unbroken(reason)) << "the same reason as the error stream's";
    const std::vector<std::string> lines = Lines(box.text);
    EXPECT_GT(lines.size(), 2U);
    ExpectFits(lines);
    // A quoted path begins a line of its own, and goes on over as many as it takes.
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) {
        return line.starts_with("\"" + folder.Path().string());
    })) << box.text;
}

TEST(MessageBoxTest, AReasonTooLongForAnyDisplayKeepsItsFirstLinesAndItsLast) {
    // A save folder's name of 5,000 characters, of two bytes each, made a box wider than the display could hold; and
    // so did a number of 500,000 digits, which the reader's message quotes whole.
    std::string name;
    for (int i = 0; i < 2500; ++i) name += "\xc3\xa9";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + "end");
    std::string folderReason;
    try {
        Store().Open(path);
    } catch (const StoreError& error) {
        folderReason = error.what();
    }
    ASSERT_THAT(folderReason, HasSubstr("its name is too long"));
    const std::string numberReason =
        "scenes/Boot.json: parse error at line 2, column 500014: number overflow parsing '" + std::string(500000, '1') +
        "'";

    for (const std::string& reason : {folderReason, numberReason}) {
        const std::vector<std::string> lines = Lines(RefusedStartBox(reason).text);
        ASSERT_EQ(lines.size(), 30U);
        ExpectFits(lines);
        EXPECT_EQ(lines[15], "...");
        EXPECT_TRUE(reason.starts_with(lines.front())) << lines.front();
        // The end of the reason, which says what became of the file or the number, is kept.
        EXPECT_TRUE(reason.ends_with(lines.back())) << lines.back();
        EXPECT_GT(lines.back().size(), 0U);
    }
    EXPECT_THAT(Lines(RefusedStartBox(folderReason).text).back(), HasSubstr("its name is too long"));

    std::string manyLines;
    for (int i = 1; i <= 100; ++i) manyLines += fmt::format("line {}\n", i);
    const std::vector<std::string> kept = Lines(RefusedStartBox(manyLines).text);
    ASSERT_EQ(kept.size(), 30U);
    EXPECT_EQ(kept.front(), "line 1");
    EXPECT_EQ(kept[14], "line 15");
    EXPECT_EQ(kept[15], "...");
    EXPECT_EQ(kept[16], "line 87");
    EXPECT_EQ(kept.back(), "line 100");

    // A break that ends the last line adds no line to cut.
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += fmt::format("line {}\n", i);
    EXPECT_EQ(RefusedStartBox(thirty).text, thirty);
    EXPECT_EQ(Lines(RefusedStartBox(thirty + "line 31").text).back(), "line 31");
}

TEST(MessageBoxTest, LinesAreBrokenAtBlanksAndKeepTheTextsOwnBreaks) {
    const struct {
        const char* text;
        const char* broken;
    } cases[] = {
        {"", ""},
        {"short", "short"},
        {"one two three four", "one two\nthree four"},
        {"one\n\ntwo three four five", "one\n\ntwo three\nfour five"},
        // A word longer than a line begins one of its own and goes on over as many as it takes.
        {"a /very/long/path/that/fits/nowhere b", "a\n/very/long\n/path/that\n/fits/nowh\nere b"},
        {"in \"my saves\" now", "in\n\"my saves\"\nnow"},
        // Columns count characters, not their bytes, and a long word is broken between them.
        {"\u00e9 \u00e9 \u00e9 \u00e9 \u00e9 \u00e9", "\u00e9 \u00e9 \u00e9 \u00e9 \u00e9\n\u00e9"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9 a",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\na"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\n\u00e9\u00e9"},
    };
    for (const auto& example : cases) EXPECT_EQ(BreakIntoLines(example.text, 10), example.broken) << example.text;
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
