#include "tools/codegen/text.h"

#include <cctype>

namespace Codegen {
namespace {

char ToLower(char letter) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

}  // namespace

std::string LowerFirst(std::string text) {
    text.front() = ToLower(text.front());
    return text;
}

std::string UpperFirst(std::string text) {
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

std::string Lower(std::string text) {
    for (char& letter : text) letter = ToLower(letter);
    return text;
}

std::string WithColons(std::string_view dotted) {
    std::string text;
    for (const char letter : dotted) text += letter == '.' ? std::string("::") : std::string(1, letter);
    return text;
}

}  // namespace Codegen
