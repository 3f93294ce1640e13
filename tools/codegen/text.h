#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace Codegen {

std::string LowerFirst(std::string text);
std::string UpperFirst(std::string text);
std::string Lower(std::string text);
/// "Core.Common" becomes "Core::Common".
std::string WithColons(std::string_view dotted);

/// A generated file, written line by line.
class Source {
public:
    template <class... Arguments>
    void Line(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        fmt::format_to(std::back_inserter(_text), format, std::forward<Arguments>(arguments)...);
        _text += '\n';
    }
    void Line() { _text += '\n'; }

    const std::string& text() const { return _text; }

private:
    std::string _text = "// Generated from the *.components files. Edit those, not this.\n";
};

}  // namespace Codegen
