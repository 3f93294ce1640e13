#pragma once

#include <algorithm>
#include <cctype>
#include <compare>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Core::DeveloperConsole::Scripts::Backend {

/// Compares in alphabetical order, and remembers the nearest keys on either side of a text that is searched for.
class AutoCompleteComparer {
public:
    /// Case decides only between texts that are otherwise equal, small letters first.
    static std::strong_ordering Order(std::string_view left, std::string_view right) {
        const std::size_t common = std::min(left.size(), right.size());
        for (std::size_t at = 0; at < common; ++at) {
            const int a = std::tolower(static_cast<unsigned char>(left[at]));
            const int b = std::tolower(static_cast<unsigned char>(right[at]));
            if (a != b) return a <=> b;
        }
        if (left.size() != right.size()) return left.size() <=> right.size();
        return right.compare(left) <=> 0;
    }

    /// A search closes in on its text, so each key that it meets is nearer than the last one on that side.
    std::strong_ordering Compare(std::string_view text, std::string_view key) {
        const auto order = Order(text, key);
        if (m_lowerBound == text) return order;  // the text itself was met, and nothing is nearer
        if (std::is_gteq(order)) m_lowerBound = key;
        if (std::is_lteq(order)) m_upperBound = key;
        return order;
    }

    void Reset() { m_lowerBound = m_upperBound = std::nullopt; }
    const std::optional<std::string>& LowerBound() const { return m_lowerBound; }
    const std::optional<std::string>& UpperBound() const { return m_upperBound; }

private:
    std::optional<std::string> m_lowerBound;
    std::optional<std::string> m_upperBound;
};

/// The order of an `AutoCompleteDictionary`, as its map asks for it.
struct KeyOrder {
    using is_transparent = void;

    struct RecordedSearch {
        std::string_view text;
        AutoCompleteComparer& comparer;
    };

    bool operator()(std::string_view left, std::string_view right) const {
        return std::is_lt(AutoCompleteComparer::Order(left, right));
    }
    bool operator()(std::string_view key, const RecordedSearch& search) const {
        return std::is_gt(search.comparer.Compare(search.text, key));
    }
};

/// A sorted dictionary that also finds the key nearest to a text. A search that has no key on the side it asks for
/// throws `std::invalid_argument`.
template <class T>
class AutoCompleteDictionary : public std::map<std::string, T, KeyOrder> {
public:
    /// The value under the greatest key that is not above `text`.
    const T& LowerBound(std::string_view text) const { return ValueAt(Search(text).LowerBound()); }
    /// The value under the smallest key that is not below `text`.
    const T& UpperBound(std::string_view text) const { return ValueAt(Search(text).UpperBound()); }

    /// `UpperBound`, or the last value when every key is below `text`.
    const T& AutoCompleteLookup(std::string_view text) const {
        const AutoCompleteComparer& bounds = Search(text);
        return ValueAt(bounds.UpperBound() ? bounds.UpperBound() : bounds.LowerBound());
    }

private:
    const AutoCompleteComparer& Search(std::string_view text) const {
        m_comparer.Reset();
        static_cast<void>(this->lower_bound(KeyOrder::RecordedSearch{text, m_comparer}));
        return m_comparer;
    }

    const T& ValueAt(const std::optional<std::string>& key) const {
        if (!key) throw std::invalid_argument("key");
        return this->at(*key);
    }

    mutable AutoCompleteComparer m_comparer;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
