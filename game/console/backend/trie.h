#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Core::DeveloperConsole::Scripts::Backend {

template <class TValue>
struct TrieEntry {
    std::string ToString() const { return fmt::format("[{0}, {1}]", Key, Value); }
    bool operator==(const TrieEntry&) const = default;

    std::string Key;
    TValue Value;
};

/// Values by text, listed by prefix: a key comes before those it begins, and branches in the order of their creation.
///
/// A key may be empty, but a view of no text at all is refused with `std::invalid_argument`.
template <class TValue, class CharEqual = std::equal_to<char>>
class Trie {
public:
    using Entry = TrieEntry<TValue>;

    explicit Trie(CharEqual comparer = {}) : _comparer(std::move(comparer)) {}

    /// Throws `std::invalid_argument` when the key is present.
    void Add(std::string_view key, TValue value) {
        if (ContainsKey(key)) {
            throw std::invalid_argument(fmt::format("An element with the same charKey already exists: '{0}'", key));
        }
        Set(key, std::move(value));
    }
    void Add(const Entry& entry) { Add(entry.Key, entry.Value); }
    void AddRange(std::span<const Entry> entries) {
        for (const Entry& entry : entries) Add(entry);
    }

    /// Adds the key, or replaces its value.
    void Set(std::string_view key, TValue value) {
        TrieNode* node = _root.get();
        for (const char keyChar : Required(key)) node = &GrowChild(*node, keyChar);
        if (!node->IsTerminal()) ++_count;
        node->Value = std::move(value);
    }

    /// Throws `std::out_of_range` when the key is absent.
    const TValue& operator[](std::string_view key) const {
        const TValue* value = Find(key);
        if (!value) throw std::out_of_range("The given charKey was not present in the trie.");
        return *value;
    }

    bool TryGetValue(std::string_view key, TValue& value) const {
        const TValue* found = Find(key);
        value = found ? *found : TValue{};
        return found != nullptr;
    }

    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool Contains(const Entry& entry) const {
        const TValue* value = Find(entry.Key);
        return value && *value == entry.Value;
    }

    /// Also drops the nodes that served only this key.
    bool Remove(std::string_view key) {
        if (!ContainsKey(key)) return false;
        TrieNode* node = NodeAt(key);
        node->Value.reset();
        --_count;
        while (node->Parent && node->children.empty() && !node->IsTerminal()) {
            const TrieNode* leaf = std::exchange(node, node->Parent);
            std::erase_if(node->children, [leaf](const auto& child) { return child.get() == leaf; });
        }
        return true;
    }
    bool Remove(const Entry& entry) { return Contains(entry) && Remove(entry.Key); }

    void Clear() {
        *_root = {};
        _count = 0;
    }

    int Count() const { return _count; }

    std::vector<Entry> GetByPrefix(std::string_view prefix) const {
        std::vector<Entry> entries;
        if (const TrieNode* node = NodeAt(prefix)) Collect(*node, entries);
        return entries;
    }

    std::vector<Entry> Entries() const { return GetByPrefix(""); }
    std::vector<std::string> Keys() const { return Column(&Entry::Key); }
    std::vector<TValue> Values() const { return Column(&Entry::Value); }

private:
    struct TrieNode {
        bool IsTerminal() const { return Value.has_value(); }
        std::string Key() const { return Parent ? Parent->Key() + keyChar : std::string(); }

        std::vector<std::unique_ptr<TrieNode>> children;
        char keyChar = 0;
        std::optional<TValue> Value;
        TrieNode* Parent = nullptr;
    };

    static std::string_view Required(std::string_view key) {
        if (!key.data()) throw std::invalid_argument("key");
        return key;
    }

    TrieNode* ChildOf(const TrieNode& node, char keyChar) const {
        for (const auto& child : node.children) {
            if (_comparer(child->keyChar, keyChar)) return child.get();
        }
        return nullptr;
    }

    TrieNode& GrowChild(TrieNode& node, char keyChar) {
        if (TrieNode* child = ChildOf(node, keyChar)) return *child;
        TrieNode& child = *node.children.emplace_back(std::make_unique<TrieNode>());
        child.keyChar = keyChar;
        child.Parent = &node;
        return child;
    }

    TrieNode* NodeAt(std::string_view prefix) const {
        TrieNode* node = _root.get();
        for (std::size_t index = 0; node && index < prefix.size(); ++index) node = ChildOf(*node, prefix[index]);
        return node;
    }

    const TValue* Find(std::string_view key) const {
        const TrieNode* node = NodeAt(Required(key));
        return node && node->IsTerminal() ? &*node->Value : nullptr;
    }

    static void Collect(const TrieNode& node, std::vector<Entry>& entries) {
        if (node.IsTerminal()) entries.push_back({node.Key(), *node.Value});
        for (const auto& child : node.children) Collect(*child, entries);
    }

    template <class T>
    std::vector<T> Column(T Entry::*member) const {
        std::vector<T> column;
        for (const Entry& entry : Entries()) column.push_back(entry.*member);
        return column;
    }

    CharEqual _comparer;
    std::unique_ptr<TrieNode> _root = std::make_unique<TrieNode>();
    int _count = 0;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
