#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

/// An integer is kept at the width the file stores it in, so that what another program wrote is read and copied
/// exactly; a reader that takes less tells a value out of its range from one it can use.
using StoreValue = std::variant<std::int64_t, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

/// The save folder cannot be used, or a write did not go through. The message is written for the player.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, std::string cause = {})
        : std::runtime_error(message), _cause(std::move(cause)) {}

    /// Why, in a few plain words ("the disk is full"); empty when the message says it all.
    [[nodiscard]] const std::string& Cause() const { return _cause; }

private:
    std::string _cause;
};

}  // namespace Engine
