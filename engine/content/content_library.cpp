/*
 * Loads JSON content by name and keeps the parsed files, built trees and assets for later
 * requests. Read takes a file from the disk on first use and stores it through Supply, so files
 * and supplied texts are alike from then on. Prototypes and assets both go through LoadOnce, which
 * also catches content that refers to itself. A Bundle lists its files once when it is made and
 * answers lookups from that list, building trees through the library.
 */
#include "engine/content/content_library.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>

#include "engine/app/quoted.h"
#include "engine/app/whole_file.h"
#include "engine/content/tree_builder.h"

namespace Engine {
namespace {

constexpr int kMaxExtendsDepth = 16;
/// The largest content file that is read: far above the largest shipped one, templates/base/base.json of 7.3 kB, and
/// far below what would keep the start waiting on it or fill the memory.
constexpr std::uint64_t kMostFileMegabytes = 1;

/// Plain names joined by "/" cannot lead out of the content folder.
bool IsPlainName(std::string_view file) {
    // The dot is not allowed, which rules out "..". The cast is needed because std::isalnum is
    // undefined for negative char values.
    const auto isPlain = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/';
    };
    // A leading "/" is refused because joining an absolute path to the content folder would
    // replace the folder.
    return !file.empty() && file.front() != '/' && std::all_of(file.begin(), file.end(), isPlain);
}

bool HoldsAnything(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error);
}

/// The entry of `cache` for `file`, made by `load` on the first call.
template <class Cache, class Load>
const auto& LoadOnce(Cache& cache, const std::string& file, const ContentNode* askedBy, Load load) {
    // The null entry goes in before loading starts. If load asks for the same file again, directly
    // or through others, it finds the null and fails instead of recursing without end.
    const auto [entry, isNew] = cache.emplace(file, nullptr);
    if (!isNew && !entry->second)
        (askedBy ? *askedBy : NameNode(file)).Fail(fmt::format("{} refers to itself", Quoted(file)));
    if (!isNew) return entry->second;
    try {
        entry->second = load();
    } catch (...) {
        // Without this a failed load would leave its null behind, and the next request would
        // wrongly report a circle.
        cache.erase(entry);
        throw;
    }
    // The reference stays good while other entries are added, since a std::map does not move its
    // elements.
    return entry->second;
}

}  // namespace

void ContentLibrary::Supply(const std::string& file, std::string_view text) {
    _files.insert_or_assign(file, ContentNode::Parse(text, file + ".json"));
}

void ContentLibrary::Amend(const std::string& file, std::string_view text) {
    // The base is read before anything is replaced, so a missing or broken file throws and leaves
    // the map without the amendment. Amending twice lays the second text over the result of the
    // first.
    _files.insert_or_assign(file, ContentNode::Parse(text, file + ".json").MergedOver(Read(file)));
}

bool ContentLibrary::Exists(const std::string& file) const {
    if (_files.contains(file)) return true;
    if (!IsPlainName(file) || _folder.empty()) return false;
    // Whatever stands at its name, so that a folder, a pipe or a broken link there is refused with its reason when it
    // is read, rather than said to be missing.
    std::error_code error;
    // A lookup that fails for another reason, such as a lack of permission, does not give
    // not_found and so counts as existing.
    return std::filesystem::symlink_status(_folder / (file + ".json"), error).type() !=
           std::filesystem::file_type::not_found;
}

void ContentLibrary::CheckFolder() const {
    // An empty name is no folder, not the current one.
    std::error_code error;
    if (std::filesystem::exists(_folder, error) && !std::filesystem::is_directory(_folder, error))
        throw ContentError(fmt::format("The content folder {} is not a folder", Quoted(_folder.string())));
    // One that cannot be listed or entered is blamed rather than the first of its files.
    if (!_folder.empty() && std::filesystem::is_directory(_folder, error) && access(_folder.c_str(), R_OK | X_OK) != 0)
        throw ContentError(
            fmt::format("The content folder {} cannot be read: {}", Quoted(_folder.string()), WhyUnopened(errno)));
    // The specific faults are ruled out first, because this message would hide them.
    if (!HoldsAnything(_folder))
        throw ContentError(fmt::format("The content folder {} is missing or empty", Quoted(_folder.string())));
}

ContentNode ContentLibrary::Read(const std::string& file) {
    if (!_files.contains(file)) {
        const std::filesystem::path path = _folder / (file + ".json");
        std::string text;
        try {
            // Thrown inside the try so that a bad name and an unreadable file share the handling
            // below. The name is checked before the disk is touched.
            if (!IsPlainName(file) || _folder.empty()) throw FileRefused("there is no such file");
            text = ReadWholeFile(path, kMostFileMegabytes);
        } catch (const FileRefused& refused) {
            // The folder is blamed rather than its first file, where it is what is wrong.
            CheckFolder();
            throw ContentError(
                fmt::format("The content file {} cannot be read: {}", Quoted(path.string()), refused.what()));
        }
        Supply(file, text);
    }
    return _files.at(file);
}

std::vector<std::string> ContentLibrary::List(std::string_view folder) const {
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path where = _folder.empty() ? std::filesystem::path() : _folder / folder;
    // With the error code, a folder that is missing or cannot be opened yields no entries instead
    // of throwing, and the supplied files are still listed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(where, error)) {
        if (entry.path().extension() != ".json") continue;
        // The path is made relative to the content folder, not to the listed one:
        // "templates/props/crate.json" becomes "templates/props/crate", the name that Read takes.
        files.push_back(entry.path().lexically_relative(_folder).replace_extension().generic_string());
    }
    for (const auto& supplied : _files) {
        // The added "/" keeps "templates" from also matching "templates2/crate".
        if (supplied.first.starts_with(std::string(folder) + "/")) files.push_back(supplied.first);
    }
    std::sort(files.begin(), files.end());
    // A file that was found on the disk and has also been read appears twice. std::unique only
    // drops neighbours, so it needs the sort above; Bundle::Contains relies on the order too.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::string ContentLibrary::FileNamedBy(const ContentNode& name, std::string_view folder) const {
    if (!IsPlainName(name.AsString()))
        name.Fail(fmt::format("{} is not a name inside the content folder", Quoted(name.AsString())));
    std::string file = fmt::format("{}/{}", folder, name.AsString());
    if (!Exists(file)) {
        // A fault of the whole folder is reported first, so that the name is blamed only when the
        // folder itself is usable.
        CheckFolder();
        name.Fail(fmt::format("there is no file {}", Quoted((_folder / (file + ".json")).string())));
    }
    return file;
}

// The library keeps ownership of the tree; the caller gets a reference to the one shared copy.
SceneObject& ContentLibrary::Prototype(const std::string& file, const ContentNode* askedBy) {
    return *LoadOnce(_prototypes, file, askedBy, [&] { return TreeBuilder::BuildTree(Read(file), Stem(file)); });
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::BuildScene(const std::string& name) {
    // Only the parsed file is kept, so each call builds new objects that belong to the caller.
    const ContentNode scene = Read("scenes/" + name);
    scene.AllowOnly({"objects"});
    return TreeBuilder::BuildForest(scene["objects"]);
}

std::shared_ptr<const void> ContentLibrary::SharedAsset(const ContentNode& node, std::string_view folder,
                                                        Detail::AssetLoader load) {
    if (node.IsObject()) {
        // In-place assets and files share one map. An identity contains "@", which IsPlainName
        // refuses, so it cannot equal a plain file name.
        return LoadOnce(_assets, node.Identity(), &node, [&] {
            // The identity includes the value's address. If the document were freed, a later node
            // could land on that address and be handed this asset.
            _inPlace.push_back(node);
            return load(WithBases(node, folder));
        });
    }
    const std::string file = FileNamedBy(node, folder);
    // The key is the file alone, so its bases are merged only on the first request.
    return LoadOnce(_assets, file, &node, [&] { return load(WithBases(Read(file), folder)); });
}

ContentNode ContentLibrary::WithBases(const ContentNode& node, std::string_view folder, int depth) {
    const auto base = node.Find("extends");
    if (!base) return node;
    // A circle is recognised by depth alone: sixteen steps of "extends" pass and a seventeenth
    // fails, even in a chain without a circle.
    if (depth == kMaxExtendsDepth) base->Fail("extends itself");
    // The base is completed first and the node laid over it, so the nearest text wins. With A
    // extending B and B extending C, a field in all three comes from A. Objects merge member by
    // member, lists are replaced whole, and a null removes the base's member.
    return node.MergedOver(WithBases(Read(FileNamedBy(*base, folder)), folder, depth + 1));
}

ContentNode NameNode(std::string_view name) {
    if (!IsPlainName(name)) throw ContentError(fmt::format("{} is not a name inside the content folder", Quoted(name)));
    // A plain name has no quotes or backslashes, so it can be put between quotes as JSON
    // unescaped. The quoted name also serves as the file name in error messages.
    return ContentNode::Parse(fmt::format("\"{}\"", name), fmt::format("\"{}\"", name));
}

// _folder is declared before _files and so is initialised first, which the call to List depends
// on.
Bundle::Bundle(std::string_view name)
    : _folder(fmt::format("streaming/{}", name)), _files(Service<ContentLibrary>().List(_folder)) {
    if (_files.empty()) {
        const ContentLibrary& content = Service<ContentLibrary>();
        content.CheckFolder();
        // One that is there but cannot be read is not said to be missing.
        std::error_code error;
        const std::filesystem::path where = content.Folder() / _folder;
        // An absent folder is left to the message below; other errors are reported with their
        // reason.
        if (std::filesystem::directory_iterator(where, error); error && error != std::errc::no_such_file_or_directory) {
            throw ContentError(fmt::format("The bundle {} cannot be opened: {} cannot be read: {}", Quoted(name),
                                           Quoted(where.string()), WhyUnopened(error.value())));
        }
        throw ContentError(
            fmt::format("The bundle {} cannot be opened: {} is missing or empty", Quoted(name), _folder));
    }
}

bool Bundle::Contains(std::string_view name) const {
    return std::binary_search(_files.begin(), _files.end(), fmt::format("{}/{}", _folder, name));
}

Template<> Bundle::Find(std::string_view name) const {
    // Checking the list first lets an unknown name give an empty template, where Prototype would
    // throw.
    if (!Contains(name)) return {};
    return Template<>(Service<ContentLibrary>().Prototype(fmt::format("{}/{}", _folder, name)));
}

}  // namespace Engine
