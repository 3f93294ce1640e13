#pragma once

namespace Core::Analytics {

/// How far the reports about one advertisement have come. `Default` means that none is being followed.
enum class AnalyticStep { Default, Available, Start, Watch };

}  // namespace Core::Analytics
