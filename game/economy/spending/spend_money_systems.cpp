#include "game/economy/spending/spend_money_systems.h"

SpendMoneySystems::SpendMoneySystems(Contexts& /*contexts*/) {}
