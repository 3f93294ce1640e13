#include "game/flow/storage/data_storage_group_systems.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

#include "engine/app/notice.h"
#include "engine/app/quoted.h"
#include "engine/content/json_reader.h"
#include "engine/ecs/component_json.h"
#include "engine/storage/store.h"
#include "game/core/configs/debug_log_config.h"
#include "game/core/configs/game_config.h"
#include "game/flow/levels/game_levels_config.h"
#include "game/flow/saving/unrecorded_payments.h"

namespace Core::DataStorage {
namespace {

using Json = nlohmann::ordered_json;

/// A saved text nests four deep; far more than that would overflow the stack of whatever walks it.
constexpr int kMaxNesting = 32;

Json SavedMembers(const GameEntity& entity) {
    Json members = Json::object();
    int index = 0;
    for (const ComponentType& type : entity.context().componentTypes()) {
        if (type.isSavable && entity.HasComponent(index)) members[type.fullName] = ComponentJson::Read(entity, index);
        ++index;
    }
    return members;
}

/// Puts in the member of that component, where the text has one, what `change` makes of its number. The sum is made in
/// a wider type and kept to the component's range, so that a purse near the largest number is saved as the largest
/// and not as a negative one.
template <class Change>
void Amend(Json& members, const Context& context, int component, const Change& change) {
    const auto member = members.find(context.componentTypes()[component].fullName);
    if (member == members.end()) return;
    const std::int64_t changed = change(member->get<std::int64_t>());
    *member = static_cast<int>(
        std::clamp<std::int64_t>(changed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The player's purse is saved with the coins that were paid into a zone that keeps no record, until a record holds
/// them, so that a quit or a kill in between costs the player nothing; and no coin is saved in two records. Play
/// counts the purse and the zones as they are.
std::string SavedText(const GameEntity& entity, GameContext& game) {
    Json members = SavedMembers(entity);
    if (entity.isUserData()) {
        const Saving::UnrecordedPayments held = Saving::FindUnrecordedPayments(game);
        Amend(members, game, GameComponentsLookup::UserDataGold,
              [&held](std::int64_t gold) { return gold + held.gold; });
        Amend(members, game, GameComponentsLookup::UserDataSilver,
              [&held](std::int64_t silver) { return silver + held.silver; });
    }
    if (entity.isPlayerUpgradeZone()) {
        const int paid = Saving::SavedAmountOfHeroZone(entity, *game.userDataEntity());
        Amend(members, game, GameComponentsLookup::CurrentCurrency,
              [paid](std::int64_t /*live*/) { return std::int64_t{paid}; });
    }
    if (entity.isStorage()) {
        const int held = Saving::SavedCountOfStorage(entity, game);
        Amend(members, game, GameComponentsLookup::StorageItemCount, [held](int /*live*/) { return held; });
    }
    return members.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Puts the entity's saved text into the store. The storage goes with the purse, in a battle too, so that a coin that
/// the hero takes from it leaves the one in the same commit as it joins the other.
void Save(const GameEntity& entity, GameContext& game) {
    Store& store = Service<Store>();
    store.SetString(entity.dataKey().value, SavedText(entity, game));
    if (!entity.isUserData()) return;
    for (const GameEntity& storage : game.GetGroup(GameMatcher::AllOf(GameMatcher::Storage(), GameMatcher::DataKey())))
        store.SetString(storage.dataKey().value, SavedText(storage, game));
}

/// Applies every member of the text that can be read, and gives why each of the others cannot. Throws, applying
/// nothing, when the text is no JSON object.
std::vector<std::string> ApplySavedText(GameEntity& entity, const std::string& text) {
    const Json members = Engine::ReadJson(text, [](int depth, Json::parse_event_t /*event*/, Json& /*value*/) {
        if (depth > kMaxNesting) throw std::invalid_argument("it is nested too deeply");
        return true;
    });
    if (!members.is_object()) throw std::invalid_argument("it is not a JSON object");

    const Context& context = entity.context();
    std::vector<std::string> faults;
    for (const auto& member : members.items()) {
        const std::optional<int> index = context.FindComponentByFullName(member.key());
        if (!index) continue;
        const ComponentType& type = context.componentTypes()[*index];
        if (!type.isSavable) continue;
        try {
            ComponentJson::Write(entity, *index, member.value());
        } catch (const std::exception& error) {
            // The member costs only itself: its component keeps its default, and is there as the text says it is.
            if (type.kind != ComponentKind::Flag && !entity.HasComponent(*index)) entity.AddComponent(*index);
            faults.emplace_back(error.what());
        }
    }
    return faults;
}

/// Why a saved value that is no text, or an empty one, cannot be read. SQL's NULL reads as an empty text.
std::string WhyNoText(const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) return fmt::format("it is the number {}, not a text", *number);
    return "it is empty";
}

/// What the player's progress holds that reads well but cannot be played, set back to its default: a stage that is no
/// row of the level table (the table may have shrunk since) begins afresh at the first.
std::vector<std::string> SetBackWhatCannotBePlayed(GameEntity& user) {
    const int rows = ConfigsCatalogsManager::GetConfig<GameLevelsConfigData>().RowCount();
    const int row = user.userDataGameLevel().value;
    if (row >= 0 && row < rows) return {};
    user.ReplaceUserDataGameLevel(0);
    return {fmt::format("its stage {} is not one of the {} stages of the level table", row, rows)};
}

/// How much of a saved text could not be used.
enum class Damage {
    Whole,  ///< none of it could be read
    Part,   ///< some members could not be read
    Stage,  ///< it reads well, but its stage is no longer one of the game's
};

/// The next save would overwrite a damaged value, so it is copied to where someone can still repair it. The player is
/// told what became of it.
void KeepDamagedValue(const std::string& key, const StoreValue& value, std::string_view fault, Damage damage) {
    Store& store = Service<Store>();
    std::string spareKey;
    for (int number = 1;; ++number) {
        spareKey = fmt::format("{}.damaged.{}", key, number);
        const std::optional<StoreValue> spare = store.Get(spareKey);
        if (!spare || *spare == value) break;
    }
    if (const int* number = std::get_if<int>(&value)) {
        store.SetInt(spareKey, *number);
    } else {
        store.SetString(spareKey, std::get<std::string>(value));
    }
    // The reader's own message copies what it read, so bytes that are no text are written as escapes.
    Log::Warning(fmt::format(R"(The saved data "{}" cannot be read{} and is kept as "{}": {})", key,
                             damage == Damage::Whole ? "" : " in full", spareKey, Engine::ValidUtf8(fault)));

    if (damage == Damage::Whole && key == GameConfig::PlayerDataKey) {
        ShowNotice(fmt::format(
            "The saved game could not be read, so a new game begins. The old one is kept in the save as \"{}\".",
            spareKey));
        return;
    }
    if (damage == Damage::Stage) {
        ShowNotice(
            fmt::format("The stage that you had reached is not in this version of the game, so you begin "
                        "again at the first stage; all else is as it was. The progress as it was saved is "
                        "kept as \"{}\".",
                        spareKey));
        return;
    }
    ShowNotice(
        fmt::format("Part of the saved game could not be read and begins afresh; the rest is as it was. What "
                    "could not be read is kept in the save as \"{}\".",
                    spareKey));
}

/// The base of both systems: a request counts only on an entity that has a key.
class RequestSystem : public ReactiveSystem<GameEntity> {
protected:
    RequestSystem(GameContext& game, const Matcher<GameEntity>& request, const DebugLogConfig& debugLog)
        : ReactiveSystem(game, Added(request)), _debugLog(debugLog) {}

    void Trace(const std::string& message) const {
        if (_debugLog.SaveAndLoadData()) Dbg::Log(message);
    }

private:
    bool Filter(const GameEntity& entity) const final { return entity.hasDataKey(); }

    const DebugLogConfig& _debugLog;
};

/// Answers every request with exactly one of the two result flags; the start of the game waits for it.
class LoadDataSystem final : public RequestSystem {
public:
    LoadDataSystem(GameContext& game, const DebugLogConfig& debugLog)
        : RequestSystem(game, GameMatcher::LoadData(), debugLog) {}

private:
    void React(GameEntity& entity) override {
        if (Load(entity, entity.dataKey().value)) {
            entity.systemTriggerLoadingDataSuccessful(true);
        } else {
            entity.systemTriggerLoadingDataFailed(true);
        }
    }

    bool Load(GameEntity& entity, const std::string& key) const {
        const std::optional<StoreValue> value = Service<Store>().Get(key);
        if (!value) {
            Trace("LoadDataSystem файл с данными не найден");
            return false;
        }
        // The game writes every key as a JSON object; anything else came from a hand or another program, and a new
        // game must not write over it unseen.
        const auto* text = std::get_if<std::string>(&*value);
        if (text == nullptr || text->empty()) {
            KeepDamagedValue(key, *value, WhyNoText(*value), Damage::Whole);
            return false;
        }
        std::vector<std::string> faults;
        try {
            faults = ApplySavedText(entity, *text);
        } catch (const std::exception& error) {
            KeepDamagedValue(key, *value, error.what(), Damage::Whole);
            return false;
        }
        const Damage damage = faults.empty() ? Damage::Stage : Damage::Part;
        if (entity.isUserData() && entity.hasUserDataGameLevel()) {
            for (std::string& fault : SetBackWhatCannotBePlayed(entity)) faults.push_back(std::move(fault));
        }
        if (!faults.empty()) KeepDamagedValue(key, *value, fmt::format("{}", fmt::join(faults, "; ")), damage);
        Trace("LoadDataSystem Данные: " + key + " загружены ");
        return true;
    }
};

class SaveDataSystem final : public RequestSystem {
public:
    SaveDataSystem(GameContext& game, const DebugLogConfig& debugLog)
        : RequestSystem(game, GameMatcher::SaveData(), debugLog), _game(game) {}

private:
    void React(GameEntity& entity) override {
        Save(entity, _game);
        Trace("Данные: " + entity.dataKey().value + " сохранены");
    }

    GameContext& _game;
};

}  // namespace

void SaveDurably(const GameEntity& entity, GameContext& game) {
    Save(entity, game);
    Service<Store>().SyncNextCommit();
}

DataStorageGroupSystems::DataStorageGroupSystems(GameContext& game, const DebugLogConfig& debugLog) {
    Add<LoadDataSystem>(game, debugLog);
    Add<SaveDataSystem>(game, debugLog);
}

}  // namespace Core::DataStorage
