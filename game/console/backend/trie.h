/*
 * Stores each key as a path of one-character nodes below a root, so keys that begin alike share
 * nodes and finding a prefix takes one step per character. `Set` grows the path, while lookups and
 * `GetByPrefix` follow it through `NodeAt`. A node ends a stored key only while its `Value` is
 * filled, and `_count` is kept equal to the number of such nodes. `Iterator` walks a subtree depth
 * first by way of the `Parent` pointers, and the listing and copying methods are built on it.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core::DeveloperConsole::Scripts::Backend {

template <class TValue>
struct TrieEntry {
    // Needs a value type that fmt can format, but only where it is called, as this is a template.
    std::string ToString() const { return fmt::format("[{0}, {1}]", Key, Value); }
    bool operator==(const TrieEntry&) const = default;

    std::string Key;
    TValue Value;
};

/// Values by text, listed by prefix: a key comes before those it begins, and branches in the order of their creation.
///
/// The empty key may be stored, though it is never listed. A view of no text at all is refused with
/// `std::invalid_argument`.
template <class TValue, class CharEqual = std::equal_to<char>>
class Trie {
    // Declared ahead because `Iterator` and `Range` hold pointers to nodes.
    struct TrieNode;

public:
    using Entry = TrieEntry<TValue>;

    /// Walks the keys at and below one node as it is advanced. Removing a key ends its validity.
    class Iterator {
    public:
        // A null `top`, from a prefix that no key has, is at the end from the start. Otherwise the
        // walk moves on at once if the top node holds no key to list.
        explicit Iterator(const TrieNode* top) : _top(top), _node(top) {
            if (_node && !IsListed()) ++*this;
        }

        // Builds a new entry each time, with the key gathered from the parents and the value
        // copied.
        Entry operator*() const { return {_node->Key(), *_node->Value}; }
        bool operator==(std::default_sentinel_t /*end*/) const { return !_node; }
        Iterator& operator++() {
            do {
                _node = Next();
            } while (_node && !IsListed());
            return *this;
        }

    private:
        // The root is the one node without a parent, and this test is what keeps the empty key out
        // of the listing.
        bool IsListed() const { return _node->IsTerminal() && _node->Parent; }

        const TrieNode* Next() const {
            if (!_node->children.empty()) return _node->children.front().get();
            // With no child to enter, climbs until some node has a later sibling. Stopping at
            // `_top` keeps the walk inside the prefix: with "ab", "ac" and "b" stored, the prefix
            // "a" gives "ab", then its sibling "ac", then climbs to "a" and ends without reaching
            // "b".
            for (const TrieNode* node = _node; node != _top; node = node->Parent) {
                const auto& siblings = node->Parent->children;
                const auto next = std::next(std::find_if(siblings.begin(), siblings.end(),
                                                         [node](const auto& each) { return each.get() == node; }));
                if (next != siblings.end()) return next->get();
            }
            return nullptr;
        }

        const TrieNode* _top;
        const TrieNode* _node;
    };

    struct Range {
        Iterator begin() const { return Iterator(top); }
        std::default_sentinel_t end() const { return {}; }

        const TrieNode* top;
    };

    explicit Trie(CharEqual comparer = {}) : _comparer(std::move(comparer)) {}

    /// Throws `std::invalid_argument` when the key is present.
    void Add(std::string_view key, TValue value) {
        // Checked first because `Set` would silently replace the value.
        if (ContainsKey(key)) {
            throw std::invalid_argument(fmt::format("An element with the same charKey already exists: '{0}'", key));
        }
        Set(key, std::move(value));
    }
    void Add(const Entry& entry) { Add(entry.Key, entry.Value); }
    void AddRange(std::span<const Entry> entries) {
        // Entries go in one by one, so those before a duplicate stay when it throws.
        for (const Entry& entry : entries) Add(entry);
    }

    /// Adds the key, or replaces its value.
    void Set(std::string_view key, TValue value) {
        TrieNode* node = _root.get();
        // An empty key takes no step and puts its value in the root. A refused key throws here,
        // before anything has changed.
        for (const char keyChar : Required(key)) node = &GrowChild(*node, keyChar);
        // Only a node without a value adds to the count; setting "ab" twice counts it once.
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
        // An absent key overwrites `value` with a default one, so the caller's earlier content
        // does not survive a miss.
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
        // Makes sure that the node below exists and holds a value, so the count goes down only for
        // a real removal.
        if (!ContainsKey(key)) return false;
        TrieNode* node = NodeAt(key);
        node->Value.reset();
        --_count;
        // Climbs while the node serves no key. With "ab" and "abc" stored, removing "abc" drops
        // the node of "c" and stops at "b", which ends a key; removing "ab" instead only clears
        // its value, as "c" hangs below. The root has no parent and stays.
        while (node->Parent && node->children.empty() && !node->IsTerminal()) {
            // Steps up to the parent before the erasure destroys the leaf; after that the old
            // pointer serves only for comparison.
            const TrieNode* leaf = std::exchange(node, node->Parent);
            std::erase_if(node->children, [leaf](const auto& child) { return child.get() == leaf; });
        }
        return true;
    }
    bool Remove(const Entry& entry) { return Contains(entry) && Remove(entry.Key); }

    // Empties the root but keeps the node, since `Set` and `NodeAt` start from it without a null
    // check.
    void Clear() {
        *_root = {};
        _count = 0;
    }

    // Includes a stored empty key, so it can be one more than the iteration yields.
    int Count() const { return _count; }
    static constexpr bool IsReadOnly() { return false; }

    // An empty prefix gives the whole trie, and one that no key has gives an empty range. The
    // range points into the trie and must not outlive it.
    Range GetByPrefix(std::string_view prefix) const { return {NodeAt(prefix)}; }
    Iterator begin() const { return Iterator(_root.get()); }
    std::default_sentinel_t end() const { return {}; }

    /// Throws `std::out_of_range`, and copies nothing, unless `Count` entries fit from `index` on.
    void CopyTo(std::span<Entry> array, std::size_t index) const {
        // The first test keeps the subtraction from wrapping below zero, and `std::cmp_less`
        // compares the unsigned room with the signed count correctly. With 5 places, index 3 and 3
        // entries, the room is 2 and the call throws.
        if (index > array.size() || std::cmp_less(array.size() - index, _count)) {
            throw std::out_of_range("The array has no room for the trie's entries.");
        }
        for (const Entry& entry : *this) array[index++] = entry;
    }

    std::vector<std::string> Keys() const { return Column(&Entry::Key); }
    std::vector<TValue> Values() const { return Column(&Entry::Value); }

private:
    struct TrieNode {
        bool IsTerminal() const { return Value.has_value(); }
        // Nodes store one character each; the key is put together by recursion up to the root,
        // which adds nothing.
        std::string Key() const { return Parent ? Parent->Key() + keyChar : std::string(); }

        // Held by pointer so that nodes keep their addresses when the vector grows; `Parent` and
        // the iterators rely on that. New children go at the end, which gives the order of
        // listing.
        std::vector<std::unique_ptr<TrieNode>> children;
        char keyChar = 0;
        // Empty on a node that is only part of a longer key, which differs from a stored value
        // that happens to be the default.
        std::optional<TValue> Value;
        TrieNode* Parent = nullptr;
    };

    static std::string_view Required(std::string_view key) {
        // An empty string such as "" has a data pointer and passes; a default-constructed view has
        // none.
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
        // A child that the comparer finds equal is reused with its own character. Under a comparer
        // that ignores case, setting "Quit" and then "quit" leaves one key, listed as "Quit".
        if (TrieNode* child = ChildOf(node, keyChar)) return *child;
        TrieNode& child = *node.children.emplace_back(std::make_unique<TrieNode>());
        child.keyChar = keyChar;
        child.Parent = &node;
        return child;
    }

    TrieNode* NodeAt(std::string_view prefix) const {
        TrieNode* node = _root.get();
        // Ends with null at the first character that has no child. An empty prefix stays at the
        // root.
        for (std::size_t index = 0; node && index < prefix.size(); ++index) node = ChildOf(*node, prefix[index]);
        return node;
    }

    const TValue* Find(std::string_view key) const {
        const TrieNode* node = NodeAt(Required(key));
        // A path that exists only as the beginning of longer keys counts as absent.
        return node && node->IsTerminal() ? &*node->Value : nullptr;
    }

    template <class T>
    std::vector<T> Column(T Entry::*member) const {
        std::vector<T> column;
        // Both columns follow the same walk, so `Keys` and `Values` of an unchanged trie match
        // position by position.
        for (const Entry& entry : *this) column.push_back(entry.*member);
        return column;
    }

    CharEqual _comparer;
    std::unique_ptr<TrieNode> _root = std::make_unique<TrieNode>();
    int _count = 0;
};

}  // namespace Core::DeveloperConsole::Scripts::Backend
