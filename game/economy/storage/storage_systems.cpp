#include "game/economy/storage/storage_systems.h"

StorageSystems::StorageSystems(Contexts& /*contexts*/) {}
