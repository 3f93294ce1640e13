/*
 * Registers the gold and silver column behaviours under their names.
 */
#include "game/economy/coins/money_stack.h"

const RegisterBehaviour<GoldStack> kGoldStack("GoldStack");
const RegisterBehaviour<SilverStack> kSilverStack("SilverStack");
