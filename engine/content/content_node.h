#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// What is wrong with a content file. The message starts with the file and the path inside it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value of a content file that knows where it stands. Asking it for what it is not throws a `ContentError`.
class ContentNode {
public:
    /// Comments are allowed in `text`; `file` is its name in messages.
    static ContentNode Parse(std::string_view text, std::string file);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    /// The number as the file gives it, however large, to compare with limits before it is narrowed.
    double AsNumber() const;
    const std::string& AsString() const;
    std::vector<ContentNode> Items() const;
    /// In the file's order.
    std::vector<std::pair<std::string_view, ContentNode>> Members() const;
    std::optional<ContentNode> Find(std::string_view key) const;
    /// A member that must be there.
    ContentNode operator[](std::string_view key) const;
    /// Throws if the object has a member that is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// `base` with this object laid over it: objects merge member by member, null removes, all else replaces.
    ContentNode MergedOver(const ContentNode& base) const;

    const std::string& File() const;
    /// Tells this value from every other that is alive.
    std::string Identity() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct Document;

    ContentNode(std::shared_ptr<const Document> document, const void* value)
        : _document(std::move(document)), _value(value) {}

    std::shared_ptr<const Document> _document;
    /// Untyped, to keep the JSON library out of this header.
    const void* _value;
};

}  // namespace Engine
