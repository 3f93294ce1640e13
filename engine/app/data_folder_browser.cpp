/*
 * Joins the name to the root without checking that the folder exists.
 */
#include "engine/app/data_folder.h"

namespace Engine {

std::filesystem::path DataFolder(std::string_view name) {
    return std::filesystem::path("/") / name;
}

}  // namespace Engine
