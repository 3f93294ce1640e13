#pragma once

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Core::DeveloperConsole::Scripts::Backend {

/// Alphabetical order. Case decides only between texts that are otherwise equal, small letters first.
struct AutoCompleteComparer {
    using is_transparent = void;

    bool operator()(std::string_view left, std::string_view right) const {
        const auto order = std::lexicographical_compare_three_way(
            left.begin(), left.end(), right.begin(), right.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) <=> std::tolower(b); });
        return std::is_eq(order) ? left > right : std::is_lt(order);
    }
};

/// A sorted dictionary that also finds the key nearest to a text. A search that has no key on the side it asks for
/// throws `std::invalid_argument`.
template <class T>
class AutoCompleteDictionary : public std::map<std::string, T, AutoCompleteComparer> {
public:
    /// The value under the greatest key that is not above `text`.
    const T& LowerBound(std::string_view text) const {
        const auto above = this->upper_bound(text);
        if (above == this->begin()) throw std::invalid_argument("key");
        return std::prev(above)->second;
    }

    /// The value under the smallest key that is not below `text`.
    const T& UpperBound(std::string_view text) const {
        const auto found = this->lower_bound(text);
        if (found == this->end()) throw std::invalid_argument("key");
        return found->second;
    }

    /// `UpperBound`, or the last value when every key is below `text`.
    const T& AutoCompleteLookup(std::string_view text) const {
        const auto found = this->lower_bound(text);
        return found != this->end() ? found->second : LowerBound(text);
    }
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
