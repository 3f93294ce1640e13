#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_node.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// Turns the JSON of a scene, stage or template into objects outside the scene. All objects are made first and their
/// fields loaded afterwards, so a reference may point at what comes later or what only an extending file adds.
class TreeBuilder {
public:
    /// The tree of one object's JSON.
    static std::unique_ptr<SceneObject> BuildTree(const ContentNode& node, std::string name);
    /// The trees of a list of objects, which may refer to each other.
    static std::vector<std::unique_ptr<SceneObject>> BuildForest(const ContentNode& list);

private:
    /// A behaviour and the JSON objects that set its fields, the most basic first.
    struct Pending {
        Behaviour* behaviour;
        std::vector<ContentNode> layers;
    };

    void Apply(SceneObject& object, const ContentNode& node);
    void ApplyTemplate(SceneObject& object, const ContentNode& name);
    void ApplyBehaviour(SceneObject& object, std::string_view name, const ContentNode& fields);
    void ApplyOverride(SceneObject& object, std::string_view path, const ContentNode& node);
    void AddChildren(SceneObject& parent, const ContentNode& list);
    SceneObject& AddChild(SceneObject& parent, const ContentNode& node);
    void LoadPendingFields();

    std::vector<Pending> _pending;
    std::map<const Behaviour*, std::size_t> _pendingIndex;
    /// The templates being expanded, to catch one that contains itself.
    std::vector<std::string> _open;
    /// An entry of "children" whose copies are being made, and whether the copy under way is one after its first.
    struct Repeated {
        ContentNode node;
        bool again = false;
    };
    /// The entries being copied, the outermost first.
    std::vector<Repeated> _repeated;
    int _objectCount = 0;
};

}  // namespace Engine
