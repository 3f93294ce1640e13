#include "engine/scene/layers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/service.h"
#include "engine/content/content_library.h"

namespace Engine {

LayerMask LayerMask::Of(std::string_view name) {
    return {1U << Service<Layers>().Get(name)};
}

Layers::Layers() {
    constexpr std::size_t kMaxLayers = 32;
    ContentLibrary& content = Service<ContentLibrary>();
    // Content in a folder names its layers, and a missing file is blamed as itself rather than as the first layer that
    // a template names. Content supplied without a folder, as a test's, may have none.
    if (content.Folder().empty() && !content.Exists("layers")) return;
    for (const ContentNode& name : content.Read("layers").Items()) {
        if (_names.size() == kMaxLayers) name.Fail("there can be at most 32 layers");
        _names.push_back(name.AsString());
    }
}

int Layers::Find(std::string_view name) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    return found == _names.end() ? -1 : static_cast<int>(found - _names.begin());
}

int Layers::Get(std::string_view name) const {
    const int layer = Find(name);
    if (layer < 0) throw std::invalid_argument("There is no layer \"" + std::string(name) + "\"");
    return layer;
}

}  // namespace Engine
