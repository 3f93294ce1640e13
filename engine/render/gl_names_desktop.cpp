#include "engine/render/gl_names.h"

namespace Engine::Gl {

// The desktop's driver keeps the names of a context with the context, and lets them go with it.
void ForgetName(Kind /*kind*/, GLuint /*name*/) {}

bool IsLost() {
    return false;
}

std::string MissingFromRuntime() {
    return {};
}

}  // namespace Engine::Gl
