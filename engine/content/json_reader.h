#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

/// Reads a JSON text whole, in time that grows in step with its length, however long its lists and objects.
///
/// `check` is called at each step, as the library's parser calls its callback: with the depth, the event and the key,
/// the value or the finished list or object, in the order of the text. It refuses the text by throwing; every value is
/// kept, whatever it returns. A text that is no JSON throws the library's own parse error, which says where; so does
/// a number too large for its type, which the library tells without saying where. A member named twice holds the later
/// value in the place of the first, as in the library's own parse.
nlohmann::ordered_json ReadJson(std::string_view text, const nlohmann::ordered_json::parser_callback_t& check,
                                bool ignoreComments = false);

}  // namespace Engine
