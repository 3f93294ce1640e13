#pragma once

#include <string>

namespace Engine {

/// Tells the player something for a few seconds, above whatever scenes come and go meanwhile. The text goes into the
/// label of the template "ui/notice".
void ShowNotice(const std::string& text);

}  // namespace Engine
