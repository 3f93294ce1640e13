#pragma once

#include "game/core/configs/configs_catalog.h"

/// The configurations of the adapters to outside services.
class AdaptersConfigsCatalog final : public ConfigsCatalog {
public:
    static constexpr std::string_view kTypeName = "AdaptersConfigsCatalog";

    AdaptersConfigsCatalog();
};
