#pragma once

#include <functional>
#include <string>

namespace Engine {

/// Tells the player something for a few seconds, above whatever scenes come and go meanwhile. The text goes into the
/// label of the template "ui/notice".
void ShowNotice(const std::string& text);

/// Loads the card's template, and throws a `ContentError` that names its file if it has no label to show the text.
/// The template is kept, so once this passes, showing a notice cannot fail.
void CheckNotice();

/// The same, for as long as `text` gives something to say: it is asked every frame, and the notice follows what it
/// gives and goes when it gives an empty text.
void ShowNoticeWhile(std::function<std::string()> text);

}  // namespace Engine
