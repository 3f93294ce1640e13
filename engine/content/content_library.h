#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/service.h"
#include "engine/content/fields.h"

namespace Engine {

/// The content folder and what has been loaded from it, reached by `Service<ContentLibrary>()`. A file is named by its
/// path inside the folder, without ".json". Whatever is wrong throws a `ContentError`.
class ContentLibrary {
public:
    static constexpr std::string_view kTemplates = "templates";

    void SetFolder(std::filesystem::path folder) { _folder = std::move(folder); }
    const std::filesystem::path& Folder() const { return _folder; }
    /// Lets `text` stand for that file, whether there is one or not. It must not have been read yet.
    void Supply(const std::string& file, std::string_view text);
    /// Lays `text` over that file, as an asset that extends it would.
    void Amend(const std::string& file, std::string_view text);

    /// Whether the file was supplied, or anything stands at its name in the folder.
    bool Exists(const std::string& file) const;
    /// Throws unless the folder is a folder that holds something.
    void CheckFolder() const;
    ContentNode Read(const std::string& file);
    /// The files in and below a folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;
    /// The last name of a file's path.
    static std::string Stem(std::string_view file) { return std::string(file.substr(file.rfind('/') + 1)); }
    /// The file in `folder` that a text of another file names, which is blamed if there is none.
    std::string FileNamedBy(const ContentNode& name, std::string_view folder) const;

    /// The tree that a file describes, built once and kept outside the scene for `Instantiate`.
    SceneObject& Prototype(const std::string& file, const ContentNode* askedBy = nullptr);
    /// The root objects of scenes/NAME.json, not yet in the scene.
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const std::string& name);
    std::shared_ptr<const void> SharedAsset(const ContentNode& node, std::string_view folder, Detail::AssetLoader load);
    /// An object with what it "extends" in `folder` merged in.
    ContentNode WithBases(const ContentNode& node, std::string_view folder, int depth = 0);

private:
    std::filesystem::path _folder;
    std::map<std::string, ContentNode> _files;
    /// A null entry is being loaded, so asking for it again is a circle.
    std::map<std::string, std::unique_ptr<SceneObject>> _prototypes;
    std::map<std::string, std::shared_ptr<const void>> _assets;
    /// Assets written in place are shared by their node's identity, so those nodes are kept alive.
    std::vector<ContentNode> _inPlace;
};

/// A text to name a file by, for loading from code.
ContentNode NameNode(std::string_view name);

/// content/templates/NAME.json.
template <class T = SceneObject>
Template<T> LoadTemplate(std::string_view name) {
    return LoadValue<Template<T>>(NameNode(name));
}

/// The asset of that name in `T::kFolder`.
template <class T>
Asset<T> LoadAsset(std::string_view name) {
    return LoadValue<Asset<T>>(NameNode(name));
}

/// A folder of templates under content/streaming/, each built when it is first asked for.
class Bundle {
public:
    /// Throws if the folder is missing or empty.
    explicit Bundle(std::string_view name);

    /// Whether it has a template of that name, which is not built to answer.
    bool Contains(std::string_view name) const;
    /// The template of that name, or an empty one.
    Template<> Find(std::string_view name) const;

private:
    std::string _folder;
    std::vector<std::string> _files;
};

}  // namespace Engine
