#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {

/// The picture that stands where an advertisement would, from content/templates/ui/ads/placeholder.json.
///
/// It is no behaviour and reads the touches itself, because the scene stands still below it.
class AdPlaceholder {
public:
    enum class Outcome { Playing, Finished, Closed };

    /// Loads the picture's template, and throws a `ContentError` that names its file if a piece is missing or lacks
    /// what it shows. The template is kept, so once this passes, `Open` cannot fail.
    static void Check();

    void Open(float seconds, bool promisesReward);
    /// Plays one frame. The picture goes with any outcome but `Playing`.
    Outcome Advance();

private:
    SceneObject& Piece(std::string_view name) const { return *_picture->FindDescendant(name); }
    void ShowProgress() const;
    bool WasCloseTapped();

    Ref<SceneObject> _picture;
    float _seconds = 0;
    float _secondsLeft = 0;
    bool _isClosePressed = false;
};

}  // namespace Engine
