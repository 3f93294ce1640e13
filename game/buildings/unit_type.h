#pragma once

/// Which allies a wait point takes.
enum class UnitType { warrior, Golem };
