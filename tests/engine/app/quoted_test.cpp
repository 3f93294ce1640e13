#include "engine/app/quoted.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(QuotedTest, BytesThatAreNoCharacterAreWrittenAsEscapesAndCharactersStandAsTheyAre) {
    const struct {
        const char* text;
        const char* valid;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82 \xf4\x8f\xbf\xbf",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82 \xf4\x8f\xbf\xbf"},
        {"\xff", "\\xff"},
        {"a\x80z", "a\\x80z"},                                             // a continuation with nothing before it
        {"\xc3", "\\xc3"},                                                 // cut short at the end
        {"\xe2\x82z", "\\xe2\\x82z"},                                      // cut short before another character
        {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},           // overlong forms of "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                               // a surrogate
        {"\xf4\x90\x80\x80 \xf5\x80", "\\xf4\\x90\\x80\\x80 \\xf5\\x80"},  // beyond U+10FFFF
    };
    for (const auto& example : cases) {
        EXPECT_EQ(ValidUtf8(example.text), example.valid) << example.text;
        EXPECT_EQ(Quoted(example.text), std::string("\"") + example.valid + "\"") << example.text;
    }
    EXPECT_EQ(Quoted("a \"b\"\n\x01\xff"), R"("a \"b\"\n\x01\xff")");
}

}  // namespace
}  // namespace Engine
