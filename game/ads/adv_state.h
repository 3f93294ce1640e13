#pragma once

namespace Core::Advertisement {

/// Where an advertisement format stands in its round of loading, showing and loading again.
enum class AdvState {
    Empty,          ///< Has nothing, and must load.
    Loading,        ///< Waits for the service.
    Ready,          ///< Can be shown.
    Live,           ///< Is showing, or about to.
    Failed,         ///< Could not load; waits out a delay.
    FailedDisplay,  ///< Could not be shown, and must load.
    ReloadOnFaild,  ///< The delay is over, and it must load.
    Close,          ///< Has just been closed.
    Clicked,        ///< Never entered: a click is only reported.
};

}  // namespace Core::Advertisement
