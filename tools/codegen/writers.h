#pragma once

#include <string>
#include <vector>

#include "tools/codegen/declarations.h"
#include "tools/codegen/registry.h"
#include "tools/codegen/text.h"

namespace Codegen {

/// components.h: component classes, listener interfaces and listener components.
std::string WriteComponentsHeader(const Declarations& declarations, const std::vector<Registry>& registries);

struct Interface {
    Source header;  ///< contexts.h
    Source source;  ///< accessors.cpp
};

/// Each context's registry, entity, matcher, context and system groups, and `Contexts`.
Interface WriteInterface(const Declarations& declarations, const std::vector<Registry>& registries);

/// contexts.cpp: the registries' tables and the construction of the contexts.
std::string WriteContextsSource(const std::vector<Registry>& registries);

/// systems.cpp: the event and cleanup systems.
std::string WriteSystemsSource(const std::vector<Registry>& registries);

/// "::Core::Common::HashCodeComponent".
std::string QualifiedClass(const Component& component);

}  // namespace Codegen
