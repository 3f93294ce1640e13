/*
 * Checks text handling without a scene, in two stages: ParseRichText turns bytes and color tags
 * into styled characters, and LayOutText breaks those into lines. The layout tests pass a measure
 * that gives every character a width of 1, so line widths can be counted in letters.
 */
#include <gmock/gmock.h>

#include "engine/ui/text/text_layout.h"

namespace Engine {
namespace {

std::u32string Codes(std::string_view text) {
    std::u32string codes;
    for (const StyledCharacter& character : ParseRichText(text)) codes += character.code;
    return codes;
}

TEST(RichTextTest, DecodesUtf8AndKeepsWhatIsNoTag) {
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"Уровень № 2 🙂", U"Уровень № 2 🙂"},
        {"<color=red><b>a</b></color></color>", U"a"},
        {"1 < 2 <color=#12>x <color=", U"1 < 2 <color=#12>x <color="},
        {"a\xD0z\x80\xE2\x84", U"a\uFFFDz\uFFFD\uFFFD"},
    };
    for (const auto& [text, codes] : cases) EXPECT_TRUE(Codes(text) == codes) << text;
}

TEST(RichTextTest, ColorsNest) {
    std::vector<std::optional<Color>> colors;
    for (const auto& each : ParseRichText("a<color=#FF0000>b<color=#0000FF>c</color>d</color>e")) {
        colors.push_back(each.color);
    }
    // A closing tag returns to the color outside it, so d is red again, and text outside all tags
    // has no color at all.
    EXPECT_THAT(colors, testing::ElementsAre(std::nullopt, Color::Red(), Color::Blue(), Color::Red(), std::nullopt));
}

TEST(TextLayoutTest, BreaksBetweenWords) {
    const struct {
        std::string_view text;
        LongWords longWords;
        std::vector<float> lineWidths;
    } cases[] = {
        {"", LongWords::Break, {0}},
        {"ab cde  fg", LongWords::Break, {6, 2}},
        {"a\n\n  b ", LongWords::Break, {1, 0, 3}},
        {"a bcdefghijk l", LongWords::Break, {1, 6, 6}},
        {"a bcdefghijk l", LongWords::Overflow, {1, 10, 1}},
    };
    for (const auto& [text, longWords, lineWidths] : cases) {
        const auto layout = LayOutText(ParseRichText(text), 6, longWords, [](char32_t, char32_t) { return 1.0f; });
        EXPECT_EQ(layout.lineWidths, lineWidths) << text;
    }
}

}  // namespace
}  // namespace Engine
