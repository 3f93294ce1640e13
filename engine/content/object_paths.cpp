/*
 * Resolves a slash-separated path to a scene object, one name at a time. FollowPath cuts out the
 * segments and Step moves on from the object reached so far; only the first segment may search
 * outwards through the parents.
 */
#include "engine/content/object_paths.h"

#include <fmt/format.h>

namespace Engine {
namespace {

SceneObject* FindNearest(SceneObject& start, std::string_view name) {
    for (SceneObject* scope = &start; scope; scope = scope->Parent()) {
        if (SceneObject* found = scope->FindDescendant(name)) return found;
        // The scope itself counts only after its descendants, so a child that shares its parent's
        // name wins.
        if (scope->Name() == name) return scope;
    }
    return nullptr;
}

SceneObject* Step(SceneObject& from, std::string_view name, bool isFirst) {
    if (name == ".") return &from;
    if (name == "..") return from.Parent();
    return isFirst ? FindNearest(from, name) : from.FindDescendant(name);
}

}  // namespace

SceneObject& FollowPath(SceneObject& start, std::string_view path, const ContentNode& blamed) {
    SceneObject* object = &start;
    // For "Body/Hand" the segments begin at 0 and 5; begin then becomes 10, past the size of 9,
    // and the loop ends.
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        object = Step(*object, path.substr(begin, end - begin), begin == 0);
        if (!object) blamed.Fail(fmt::format(R"(there is no object "{}" near "{}")", path, start.Name()));
        begin = end + 1;
    }
    return *object;
}

}  // namespace Engine
