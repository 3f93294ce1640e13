#pragma once

#include <string>
#include <vector>

#include "tools/codegen/declarations.h"
#include "tools/codegen/registry.h"

namespace Codegen {

/// components.h: component classes, listener interfaces and listener components.
std::string WriteComponentsHeader(const Declarations& declarations, const std::vector<Registry>& registries);

/// contexts.h: each context's registry, entity, matcher, context and system groups, and `Contexts`.
std::string WriteContextsHeader(const Declarations& declarations, const std::vector<Registry>& registries);

/// contexts.cpp: the registries' tables and the construction of the contexts.
std::string WriteContextsSource(const std::vector<Registry>& registries);

/// systems.cpp: the event and cleanup systems.
std::string WriteSystemsSource(const std::vector<Registry>& registries);

/// "::Core::Common::HashCodeComponent".
std::string QualifiedClass(const Component& component);

}  // namespace Codegen
