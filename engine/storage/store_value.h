#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

namespace Engine {

using StoreValue = std::variant<int, std::string>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

/// The save folder cannot be used. The message is written for the player.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
