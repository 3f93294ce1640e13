#include "game/flow/cursed_ground/ground_block_config.h"

const RegisterAsset<GroundBlockConfig> kGroundBlockConfig;

void GroundBlockConfig::Describe(Fields& /*fields*/) {}
