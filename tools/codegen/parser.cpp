/*
 * Reads .components files line by line and adds what they say to a shared Declarations. Each line
 * is cut at '#', split into words and sent by its first word to a reader; a first word that is no
 * keyword starts a component. Lines that set the context or namespace change the parser's state,
 * which applies to the lines after them until the end of the file. Any broken rule throws a
 * DeclarationError with the current file and line, which ends the parse.
 */
#include "tools/codegen/parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string_view>

#include "tools/codegen/text.h"

namespace Codegen {
namespace {

using Words = std::span<const std::string>;

bool IsNameCharacter(char letter) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(letter)) != 0 || letter == '_';
}

bool IsName(std::string_view text) {
    // The test for empty text has to come first, as front() needs a character. An underscore or
    // digit may follow but not lead: x_1 is a name, _x and 2d are not.
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) != 0 &&
           std::all_of(text.begin(), text.end(), IsNameCharacter);
}

bool IsDottedName(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return IsName(text);
    // Each call checks the part before the first point and leaves the rest to the next call.
    // "Core..Common" fails because the second call sees an empty part before its point; "Core."
    // fails on the empty rest.
    return IsName(text.substr(0, point)) && IsDottedName(text.substr(point + 1));
}

/// Many components are named like a type, so inside the generated classes only a leading `::` is unambiguous.
std::string QualifyName(std::string_view name) {
    constexpr std::array<std::string_view, 7> kKeywords = {"bool",  "char", "const",   "double",
                                                           "float", "int",  "unsigned"};
    if (name == "string") return "::std::string";
    if (name == "long") return "::std::int64_t";
    // Only the first character is tested, so punctuation, numbers and names that already begin
    // with "::" pass through unchanged, while Core::Id becomes ::Core::Id.
    if (!IsName(name.substr(0, 1)) || std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end())
        return std::string(name);
    return fmt::format("::{}", name);
}

std::string QualifyType(std::string_view type) {
    std::string qualified;
    while (!type.empty()) {
        const auto nameEnd =
            std::find_if(type.begin(), type.end(), [](char c) { return !IsNameCharacter(c) && c != ':'; });
        // At least one character is taken each time, or the loop would never get past a '<' or a
        // comma. So "std::vector<string>" is read as "std::vector", "<", "string" and ">", and
        // becomes "::std::vector<::std::string>".
        const std::size_t length = std::max<std::size_t>(1, static_cast<std::size_t>(nameEnd - type.begin()));
        qualified += QualifyName(type.substr(0, length));
        type.remove_prefix(length);
    }
    return qualified;
}

class Parser {
public:
    Parser(const std::string& fileName, Declarations& declarations) : _declarations(declarations), _at{fileName, 0} {}

    void ReadLine(std::string_view line) {
        // Counted before anything can return or throw, so blank lines count too and the first line
        // is number 1.
        ++_at.line;
        const std::size_t hash = line.find('#');
        const std::vector<std::string> words = Split(line.substr(0, hash));
        if (words.empty()) return;
        const std::string& first = words.front();
        const Words rest = Words(words).subspan(1);
        // Handled before the check below, because this is the one keyword allowed while no context
        // is set.
        if (first == "context") return ReadContext(rest);
        Require(!_contexts.empty(), "a file begins with a 'context' line");
        if (first == "include") return ReadInclude(rest);
        if (first == "forward") return ReadForward(rest);
        if (first == "namespace") return ReadNamespace(rest);
        if (first == "cleanup-order") return ReadCleanupOrder(rest);
        ReadComponent(first, rest, hash == std::string_view::npos ? "" : line.substr(hash + 1));
    }

private:
    // The message is built even when the condition holds, so the expression for it has to be valid
    // in both cases.
    void Require(bool condition, const std::string& message) const {
        if (!condition) throw DeclarationError(_at, message);
    }

    /// Blanks separate words, except between a type's angle brackets.
    std::vector<std::string> Split(std::string_view line) const {
        // The last word is always the one being built, and it is empty between words, so a run of
        // blanks adds only one. "items:map<int, string> saved" gives two words, as the blank after
        // the comma lies at depth 1.
        std::vector<std::string> words(1);
        int depth = 0;
        for (const char letter : line) {
            if (letter == '<') ++depth;
            if (letter == '>') --depth;
            if (depth != 0 || std::isspace(static_cast<unsigned char>(letter)) == 0) {
                words.back() += letter;
            } else if (!words.back().empty()) {
                words.emplace_back();
            }
        }
        Require(depth == 0, "unbalanced angle brackets");
        if (words.back().empty()) words.pop_back();
        return words;
    }

    void ReadContext(Words names) {
        Require(!names.empty() && std::all_of(names.begin(), names.end(), IsName), "'context' takes one or more names");
        // Replaces the current contexts instead of adding to them. The names are also recorded in
        // the declarations, so a context counts as declared even if no component follows.
        _contexts.assign(names.begin(), names.end());
        _declarations.contexts.insert(names.begin(), names.end());
    }

    void ReadInclude(Words words) {
        Require(words.size() == 1 && (words[0].starts_with('"') || words[0].starts_with('<')),
                "'include' takes one header, in quotes or angle brackets");
        _declarations.includes.insert(words[0]);
    }

    void ReadForward(Words words) {
        Require(words.size() >= 2, "'forward' takes a keyword and a name");
        // All words but the last form the keyword, which lets "enum class" pass as one.
        const std::string keyword = fmt::format("{}", fmt::join(words.first(words.size() - 1), " "));
        Require(keyword == "class" || keyword == "struct" || keyword == "enum class",
                fmt::format("cannot forward-declare a '{}'", keyword));
        _declarations.forwards.insert({keyword, words.back()});
    }

    void ReadNamespace(Words words) {
        Require(words.empty() || (words.size() == 1 && IsDottedName(words[0])),
                "'namespace' takes nothing, or one name such as Core.Common");
        // A line with nothing after the keyword ends the current namespace.
        _nameSpace = words.empty() ? "" : words[0];
    }

    void ReadCleanupOrder(Words names) {
        Require(_contexts.size() == 1, "'cleanup-order' belongs to a single context");
        // The entries keep the order in which they are written, across lines too. Whether such a
        // component exists is not checked here.
        for (const std::string& name : names) _declarations.cleanupOrder.push_back({_at, _contexts.front(), name});
    }

    void ReadComponent(const std::string& name, Words words, std::string_view comment) {
        // A misspelled keyword also ends up here, and the demand for a capital first letter turns
        // it into an error instead of a component.
        Require(IsName(name) && name == UpperFirst(name),
                fmt::format("'{}' is no keyword and no component name", name));
        Component component;
        component.location = _at;
        component.name = name;
        component.nameSpace = _nameSpace;
        component.comment = comment;
        component.contexts = _contexts;
        bool isFlag = false;
        for (const std::string& word : words) {
            if (word == "flag") {
                isFlag = true;
            } else if (!ReadOption(word, component)) {
                ReadField(word, component);
            }
        }
        // These rules are checked after the loop because options and fields may come in any order.
        // A component with fields and the word flag fails here, and so does one with neither.
        Require(isFlag == component.IsFlag(), fmt::format("{} must be either a 'flag' or have fields", name));
        Require(isFlag || component.prefix == "is", "only a flag takes a prefix");
        Require(!isFlag || !component.isSaved, "a flag has no value to save; declare value:bool");
        // The comparison sees the qualified type, which works because QualifyName leaves int as it
        // is. A flag fails here as well, having no field.
        Require(!component.isIndexed || (component.fields.size() == 1 && component.fields[0].type == "int"),
                "an index needs exactly one field, of type int");
        _declarations.components.push_back(std::move(component));
    }

    bool ReadOption(const std::string& word, Component& component) const {
        // Each assignment also yields the true that tells the caller the word is used up. A word
        // that gets false is read as a field.
        if (word == "unique") return component.isUnique = true;
        if (word == "saved") return component.isSaved = true;
        if (word == "index") return component.isIndexed = true;
        if (word == "bare") return component.isBare = true;
        if (word == "event") return component.hasSelfEvent = true;
        if (word == "event:any") return component.hasAnyEvent = true;
        if (word == "both") return component.hasSelfEvent = component.hasAnyEvent = true;
        if (word.starts_with("prefix:")) {
            component.prefix = word.substr(word.find(':') + 1);
            Require(IsName(component.prefix), fmt::format("bad prefix in '{}'", word));
            return true;
        }
        if (word == "cleanup:remove" || word == "cleanup:destroy") {
            // Even the same cleanup given twice is refused.
            Require(component.cleanup == Cleanup::None, "a component has at most one cleanup");
            component.cleanup = word == "cleanup:remove" ? Cleanup::Remove : Cleanup::Destroy;
            return true;
        }
        return false;
    }

    void ReadField(const std::string& word, Component& component) const {
        const std::size_t colon = word.find(':');
        const std::string name = word.substr(0, colon);
        // A word without a colon is taken for a misspelled option. The names event and cleanup are
        // barred as field names, so "event:all" is reported too and does not become a field of
        // type all.
        Require(colon != std::string::npos && name != "event" && name != "cleanup",
                fmt::format("unknown option '{}'", word));
        Require(IsName(name) && colon + 1 < word.size(), fmt::format("'{}' is not of the form name:type", word));
        const auto isNamed = [&](const Field& field) { return field.name == name; };
        Require(std::none_of(component.fields.begin(), component.fields.end(), isNamed),
                fmt::format("two fields are named {}", name));
        // Only the first colon separates name and type, so "target:Core::Id" gives the name target
        // and the type ::Core::Id.
        component.fields.push_back({name, QualifyType(std::string_view(word).substr(colon + 1))});
    }

    // Shared by the parsers of all files, and has to outlive this one.
    Declarations& _declarations;
    Location _at;
    std::vector<std::string> _contexts;
    std::string _nameSpace;
};

}  // namespace

void Parse(const std::string& fileName, std::istream& text, Declarations& declarations) {
    // A new parser for each file means that neither contexts nor namespace carry over from the
    // file before.
    Parser parser(fileName, declarations);
    for (std::string line; std::getline(text, line);) parser.ReadLine(line);
}

}  // namespace Codegen
