/*
 * Builds scene objects from JSON in two passes. In the first, Apply sets an object's values and
 * recurses through templates, children and overrides, while ApplyBehaviour makes the behaviours
 * and queues the JSON of their fields. LoadPendingFields is the second pass and must run once the
 * whole tree stands. One builder serves one call of BuildTree or BuildForest, so the queue, the
 * open templates and the object count span all that the call makes.
 */
#include "engine/content/tree_builder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/quoted.h"
#include "engine/app/service.h"
#include "engine/content/content_library.h"
#include "engine/content/object_paths.h"
#include "engine/content/placements.h"

namespace Engine {
namespace {

/// Rows of rows multiply; this stops a slip of the pen before it fills the memory.
constexpr int kMaxObjects = 50'000;

// Only the members present are written, so what a template set before stays unless this node names
// it too.
void ApplyOwnValues(SceneObject& object, const ContentNode& node) {
    if (const auto name = node.Find("name")) object.SetName(name->AsString());
    if (const auto active = node.Find("active")) object.SetActive(active->AsBool());
    if (const auto position = node.Find("position")) object.SetLocalPosition(LoadValue<Vector3>(*position));
    if (const auto rotation = node.Find("rotation")) object.SetLocalRotation(LoadValue<Quaternion>(*rotation));
    if (const auto scale = node.Find("scale")) object.SetLocalScale(LoadValue<Vector3>(*scale));
    if (const auto name = node.Find("layer")) {
        const int layer = Service<Layers>().Find(name->AsString());
        if (layer < 0) name->Fail("is not a known layer");
        object.SetLayer(layer);
    }
}

// The placements are read in full just to learn whether there are any, so a malformed one fails
// with its own message first.
void RefusePlacements(const ContentNode& node) {
    if (ReadPlacements(node)) node.Fail(R"(only an entry of "children" can be repeated)");
}

}  // namespace

std::unique_ptr<SceneObject> TreeBuilder::BuildTree(const ContentNode& node, std::string name) {
    RefusePlacements(node);
    TreeBuilder builder;
    auto root = std::make_unique<SceneObject>(std::move(name));
    builder.Apply(*root, node);
    builder.LoadPendingFields();
    return root;
}

std::vector<std::unique_ptr<SceneObject>> TreeBuilder::BuildForest(const ContentNode& list) {
    TreeBuilder builder;
    // Lends the list a common parent. The fields are loaded before the children are taken out,
    // while the trees still hang together.
    SceneObject holder("");
    builder.AddChildren(holder, list);
    builder.LoadPendingFields();
    return holder.TakeChildren();
}

// The order decides which value wins: the template comes first, the node's own values go over it,
// and the overrides come last, when the children they may name have been made. The placement
// members are allowed here because the node of a repeated child still carries them.
void TreeBuilder::Apply(SceneObject& object, const ContentNode& node) {
    node.AllowOnly({"name", "template", "active", "layer", "position", "rotation", "scale", "behaviours", "children",
                    "overrides", "at", "row", "grid", "scatter"});
    if (const auto name = node.Find("template")) ApplyTemplate(object, *name);
    ApplyOwnValues(object, node);
    if (const auto behaviours = node.Find("behaviours")) {
        for (const auto& [name, fields] : behaviours->Members()) ApplyBehaviour(object, name, fields);
    }
    if (const auto children = node.Find("children")) AddChildren(object, *children);
    if (const auto overrides = node.Find("overrides")) {
        for (const auto& [path, changes] : overrides->Members()) ApplyOverride(object, path, changes);
    }
}

void TreeBuilder::ApplyTemplate(SceneObject& object, const ContentNode& name) {
    ContentLibrary& content = Service<ContentLibrary>();
    const std::string file = content.FileNamedBy(name, ContentLibrary::kTemplates);
    // Only the chain of templates now being expanded is searched, so using one twice side by side
    // is fine, while A holding B holding A is refused.
    if (std::find(_open.begin(), _open.end(), file) != _open.end())
        name.Fail(fmt::format("{} contains itself", Quoted(name.AsString())));
    // A fallback for an object without a name. It is set before the template and the extending
    // node are applied, so a "name" in either replaces it.
    if (object.Name().empty()) object.SetName(ContentLibrary::Stem(file));
    const ContentNode node = content.Read(file);
    RefusePlacements(node);
    _open.push_back(file);
    Apply(object, node);
    _open.pop_back();
}

void TreeBuilder::ApplyBehaviour(SceneObject& object, std::string_view name, const ContentNode& fields) {
    const BehaviourType* type = FindBehaviourType(name);
    if (!type) fields.Fail("is not a known behaviour");
    const auto behaviours = object.Behaviours();
    const auto present = std::find_if(behaviours.begin(), behaviours.end(),
                                      [type](const auto& other) { return &other->GetType() == type; });
    // A behaviour of this type that is already there, say from a template, is extended rather than
    // added a second time.
    Behaviour& behaviour = present == behaviours.end() ? object.Add(*type) : **present;
    if (const auto enabled = fields.Find("enabled")) behaviour.SetEnabled(enabled->AsBool());

    // For a known behaviour emplace changes nothing and returns the earlier entry, so the fields
    // of a template and of the node that extends it gather in one record, in the order they were
    // applied.
    const auto [entry, isNew] = _pendingIndex.emplace(&behaviour, _pending.size());
    if (isNew) _pending.push_back({&behaviour, {}});
    _pending[entry->second].layers.push_back(fields);
}

void TreeBuilder::ApplyOverride(SceneObject& object, std::string_view path, const ContentNode& node) {
    RefusePlacements(node);
    // The leading "./" uses up the first step, the one that may search upwards: "Hand" becomes
    // "./Hand" and is sought only among the descendants.
    Apply(FollowPath(object, "./" + std::string(path), node), node);
}

void TreeBuilder::AddChildren(SceneObject& parent, const ContentNode& list) {
    for (const ContentNode& node : list.Items()) {
        const auto placements = ReadPlacements(node);
        // Without placements there is one child; with an empty list of them there is none.
        if (!placements) {
            AddChild(parent, node);
            continue;
        }
        _repeated.push_back({node});
        for (const Pose& placement : *placements) {
            SceneObject& child = AddChild(parent, node);
            // Set only once a copy is complete, so that during the first one AddChild does not yet
            // blame the repetition.
            _repeated.back().again = true;
            // Apply has given the child its own pose by now, and the placement is combined with
            // it: an own x of 1 and a placement at 4 give 5. The own position is not turned by the
            // placement's yaw.
            const Pose own = child.LocalPose();
            child.SetLocalPose({own.position + placement.position, placement.rotation * own.rotation,
                                Scale(own.scale, placement.scale)});
        }
        _repeated.pop_back();
    }
}

SceneObject& TreeBuilder::AddChild(SceneObject& parent, const ContentNode& node) {
    // Copies multiply what they hold, so the outermost entry whose copies run over is what to mend, though the count
    // may run over inside a template that it copies. Where a first copy runs over alone, what it copies is to mend.
    if (++_objectCount > kMaxObjects) {
        // If a row of 300 copies a template that holds a row of 200, the limit is passed in a
        // later copy of the outer row, which is found first and blamed.
        const auto again = std::find_if(_repeated.begin(), _repeated.end(), [](const Repeated& r) { return r.again; });
        (again == _repeated.end() ? node : again->node).Fail("makes too many objects");
    }
    // Nameless at first, so that ApplyTemplate can tell that no name has been given.
    SceneObject& child = parent.AddChild(std::make_unique<SceneObject>(""));
    Apply(child, node);
    return child;
}

void TreeBuilder::LoadPendingFields() {
    std::vector<Fields> described(_pending.size());
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        Behaviour& behaviour = *_pending[i].behaviour;
        behaviour.Describe(described[i]);
        described[i].Load(_pending[i].layers, {&behaviour.Object()}, {"enabled"});
    }
    // The checks wait until the fields of all behaviours are loaded, so none runs on a half-filled
    // tree. A record has at least one layer, as ApplyBehaviour adds one right after making it, so
    // back() is valid.
    for (std::size_t i = 0; i < _pending.size(); ++i) described[i].RunChecks(_pending[i].layers.back());
}

}  // namespace Engine
