#pragma once

namespace Core::Advertisement {

/// Loads and shows advertisements.
class IAdvService {
public:
    virtual ~IAdvService() = default;

    /// Opens the service's own diagnostic screen.
    virtual void ShowMediationDebuger() = 0;
};

}  // namespace Core::Advertisement
