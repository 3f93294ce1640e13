#pragma once

#include "game/core/prelude.h"

/// The foot of a column of coins on the hero's back. The subclass decides the metal.
class MoneyStack : public MonoBehAdvGame {
protected:
    MoneyStack() = default;
};

class GoldStack final : public MoneyStack {};
class SilverStack final : public MoneyStack {};
