#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Codegen {

struct Location {
    std::string file;
    int line = 0;
};

/// A bad declaration. Its text has the form of a compiler's message, so editors can jump to it.
class DeclarationError : public std::runtime_error {
public:
    DeclarationError(const Location& location, const std::string& message)
        : std::runtime_error(location.file + ":" + std::to_string(location.line) + ": error: " + message) {}
};

struct Field {
    std::string name;
    std::string type;  ///< C++, with every name qualified from the global namespace.

    bool IsBuiltIn() const { return type.find("::") == std::string::npos; }
};

enum class Cleanup { None, Remove, Destroy };

/// One line of a `.components` file.
struct Component {
    Location location;
    std::string name;
    std::string nameSpace;  ///< With points; empty for none.
    std::string comment;
    std::vector<std::string> contexts;
    std::vector<Field> fields;
    std::string prefix = "is";
    Cleanup cleanup = Cleanup::None;
    bool isUnique = false;
    bool hasSelfEvent = false;
    bool hasAnyEvent = false;
    bool isSaved = false;
    bool isIndexed = false;
    bool isBare = false;

    bool IsFlag() const { return fields.empty(); }
    std::string ClassName() const { return isBare ? name : name + "Component"; }
    std::string FullName() const { return nameSpace.empty() ? ClassName() : nameSpace + "." + ClassName(); }
};

/// One name of a `cleanup-order` line.
struct CleanupEntry {
    Location location;
    std::string context;
    std::string component;
};

struct Forward {
    std::string keyword;  ///< "class", "struct" or "enum class".
    std::string name;     ///< With `::`.

    bool operator==(const Forward&) const = default;
    bool operator<(const Forward& other) const { return std::tie(keyword, name) < std::tie(other.keyword, other.name); }
};

/// All that the `.components` files say.
struct Declarations {
    std::set<std::string> contexts;
    std::set<std::string> includes;
    std::set<Forward> forwards;
    std::vector<Component> components;
    std::vector<CleanupEntry> cleanupOrder;
};

}  // namespace Codegen
