#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

using StoreValue = std::variant<int, std::string>;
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
