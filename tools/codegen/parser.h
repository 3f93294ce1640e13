#pragma once

#include <istream>
#include <string>

#include "tools/codegen/declarations.h"

namespace Codegen {

/// Adds one `.components` file to `declarations`; docs/entities.md gives the syntax. Throws `DeclarationError`.
void Parse(const std::string& fileName, std::istream& text, Declarations& declarations);

}  // namespace Codegen
