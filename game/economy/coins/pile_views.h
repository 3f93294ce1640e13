#pragma once

#include "game/buildings/general/folding_view.h"

/// Where the pile for the first building stands. Coins left on the battlefield are brought here too.
class StarterMoneyStackView final : public FoldingView {};

// Where the four side piles stand.
class SecondStackView final : public MonoBehAdvGame {};
class ThirdStackView final : public MonoBehAdvGame {};
class FourthStackView final : public MonoBehAdvGame {};
class FifthStackView final : public MonoBehAdvGame {};
