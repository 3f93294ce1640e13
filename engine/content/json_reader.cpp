#include "engine/content/json_reader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;
using Event = Json::parse_event_t;

/// Builds the document from the parser's events. The library's own builder with a callback looks through the whole of
/// a list or object each time one of its members ends, and its ordered objects look through all their members for each
/// new one; here each event costs about the same, whatever came before.
class Builder {
public:
    Builder(std::string_view text, Json& root, const Json::parser_callback_t& check)
        : _text(text), _root(root), _check(check) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string& /*text*/) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(std::move(value)); }

    bool start_object(std::size_t /*size*/) { return Open(Event::object_start, Json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(Event::array_start, Json::array()); }
    bool end_object() { return Close(Event::object_end); }
    bool end_array() { return Close(Event::array_end); }

    bool key(std::string& name) {
        Json named(name);
        _check(Depth(), Event::key, named);
        _open.back().member = &Member(_open.back(), std::move(name));
        return true;
    }

    template <class Error>
    bool parse_error(std::size_t at, const std::string& /*token*/, const Error& error) {
        // The library's own says where the text stops being JSON, but not where a number is too large for its type.
        if constexpr (std::is_same_v<Error, Json::out_of_range>) throw Placed(error, at);
        throw error;
    }

private:
    /// Beyond this many members, an object's names are found through an index, built then.
    static constexpr std::size_t kMembersSearched = 16;

    using Members = Json::object_t::Container;

    /// The places of an object's members by the hash of their names, searched in turn from the hash's own slot. It
    /// keeps the hashes, so that it grows without reading the names again.
    class Index {
    public:
        /// The place of the member of that name, or `place` if there is none and that is where it is to go.
        std::size_t Find(const Members& members, const std::string& name, std::size_t place) {
            if (2 * (place + 1) > _slots.size()) Grow();
            const std::size_t hash = std::hash<std::string>{}(name);
            for (std::size_t at = hash & (_slots.size() - 1);; at = (at + 1) & (_slots.size() - 1)) {
                Slot& slot = _slots[at];
                if (slot.place == kEmpty) {
                    slot = {hash, place};
                    return place;
                }
                if (slot.hash == hash && members[slot.place].first == name) return slot.place;
            }
        }

    private:
        static constexpr std::size_t kEmpty = -1;
        struct Slot {
            std::size_t hash = 0;
            std::size_t place = kEmpty;
        };

        void Grow() {
            std::vector<Slot> old(std::max<std::size_t>(64, 2 * _slots.size()));
            old.swap(_slots);
            for (const Slot& slot : old) {
                if (slot.place == kEmpty) continue;
                std::size_t at = slot.hash & (_slots.size() - 1);
                while (_slots[at].place != kEmpty) at = (at + 1) & (_slots.size() - 1);
                _slots[at] = slot;
            }
        }

        std::vector<Slot> _slots;
    };

    struct Level {
        Json* value;
        /// The object's member whose value comes next.
        Json* member = nullptr;
        /// Made once an object has more members than are quickly searched.
        std::unique_ptr<Index> index;
    };

    int Depth() const { return static_cast<int>(_open.size()); }

    /// The error as a parse error at that byte, told by its line and column as the library tells its own.
    Json::parse_error Placed(const Json::exception& error, std::size_t at) const {
        const std::string_view before = _text.substr(0, std::min(at, _text.size()));
        const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
        const nlohmann::detail::position_t place{
            .chars_read_total = at,
            .chars_read_current_line = before.size() - lineStart,
            .lines_read = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'))};
        const std::string_view message = error.what();
        return Json::parse_error::create(error.id, place, std::string(message.substr(message.find("] ") + 2)), nullptr);
    }

    bool Add(Json value) {
        _check(Depth(), Event::value, value);
        Place(std::move(value));
        return true;
    }

    bool Open(Event event, Json empty) {
        Json discarded(Json::value_t::discarded);
        _check(Depth(), event, discarded);
        _open.push_back({&Place(std::move(empty))});
        return true;
    }

    bool Close(Event event) {
        _check(Depth() - 1, event, *_open.back().value);
        _open.pop_back();
        return true;
    }

    Json& Place(Json value) {
        if (_open.empty()) return _root = std::move(value);
        Level& open = _open.back();
        if (open.value->is_array()) {
            auto& items = open.value->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return items.back();
        }
        return *open.member = std::move(value);
    }

    /// The member of that name, added at the end if the object lacks it.
    static Json& Member(Level& open, std::string name) {
        auto& members = static_cast<Members&>(open.value->get_ref<Json::object_t&>());
        if (!open.index && members.size() < kMembersSearched) {
            for (auto& [key, value] : members) {
                if (key == name) return value;
            }
        } else {
            if (!open.index) {
                open.index = std::make_unique<Index>();
                for (std::size_t i = 0; i < members.size(); ++i) open.index->Find(members, members[i].first, i);
            }
            const std::size_t place = open.index->Find(members, name, members.size());
            if (place < members.size()) return members[place].second;
        }
        members.emplace_back(std::move(name), nullptr);
        return members.back().second;
    }

    std::string_view _text;
    Json& _root;
    const Json::parser_callback_t& _check;
    std::vector<Level> _open;
};

}  // namespace

Json ReadJson(std::string_view text, const Json::parser_callback_t& check, bool ignoreComments) {
    Json root;
    Builder builder(text, root, check);
    Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true, ignoreComments);
    return root;
}

}  // namespace Engine
