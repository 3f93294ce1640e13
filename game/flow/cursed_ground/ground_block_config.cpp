/*
 * Registers the settings of the bob and reads them, refusing a duration of 0 or less and a
 * negative delay.
 */
#include "game/flow/cursed_ground/ground_block_config.h"

const RegisterAsset<GroundBlockConfig> kGroundBlockConfig;

void GroundBlockConfig::Describe(Fields& fields) {
    fields.Add("ease", ease);
    fields.Add("dy", dy);
    fields.Add("duration", duration).Above(0);
    fields.Add("cursedGroundAnimationsDelay", cursedGroundAnimationsDelay).AtLeast(0);
}
