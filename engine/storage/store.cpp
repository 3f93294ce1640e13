#include "engine/storage/store.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/app/log.h"
#include "engine/storage/save_folder.h"
#include "engine/storage/save_words.h"
#include "engine/storage/store_file.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

template <class T>
const T* Find(const StoreValues& values, std::string_view key) {
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
}

/// Moves the file aside, to the name it gives, and makes a new one in its place. Where no new one can be made, the old
/// one goes back, so that the start changes nothing and the next one finds it again.
fs::path SetAsideForNew(StoreFile& file, const fs::path& folder, StoreValues& values) {
    const std::vector<OwnedName> setAside = file.SetAside();
    try {
        std::optional<StoreValues> loaded = file.Load();
        if (!loaded) throw NoSaveCanBeMade(folder);
        values = std::move(*loaded);
    } catch (const StoreError&) {
        file.PutBack(setAside);
        throw;
    }
    return setAside.back().path;
}

}  // namespace

Store::Store() = default;
Store::~Store() = default;

void Store::Open(const fs::path& folder) {
    // A refusal takes away again what the opening made, and nothing else.
    const std::vector<fs::path> made = MissingFolders(folder);
    try {
        auto file = std::make_unique<StoreFile>(folder);
        const std::optional<UnfinishedRewrite> rewrite = file->FinishRewrite();
        std::optional<StoreValues> values = file->Load();
        if (!values) {
            values.emplace();
            _notice = DamagedNotice(SetAsideForNew(*file, folder, *values));
        } else if (!file->LogKept().empty()) {
            _notice = LogKeptNotice(file->LogKept(), file->LogHadNoFile(), file->LogWasForeign());
        }
        if (rewrite) _notice = UnfinishedRewriteNotice(*rewrite, values->empty(), _notice);
        if (!_notice.empty()) Log::Warning(_notice);
        _file = std::move(file);
        _folder = folder;
        _values = std::move(*values);
        AllKept();
    } catch (const StoreError&) {
        RemoveFolders(made);
        throw;
    }
}

fs::path Store::StartAfresh() {
    Commit();
    const bool isEmpty = _values.empty();
    DeleteAll();
    if (!_file || isEmpty) return {};
    // Closing folds the log into the file, which then moves whole. It frees the folder for that moment too: should
    // another copy of the game take it then, this one stops and says so.
    _file.reset();
    auto file = std::make_unique<StoreFile>(_folder);
    StoreValues values;
    const fs::path setAside = SetAsideForNew(*file, _folder, values);
    _file = std::move(file);
    _values = std::move(values);
    AllKept();
    return setAside;
}

int Store::GetInt(std::string_view key, int fallback) const {
    const std::int64_t* value = Find<std::int64_t>(_values, key);
    if (value == nullptr || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(*value);
}

std::string Store::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(_values, key);
    return value != nullptr ? *value : std::string(fallback);
}

std::optional<StoreValue> Store::Get(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry != _values.end() ? std::optional(entry->second) : std::nullopt;
}

void Store::Set(std::string_view key, StoreValue value) {
    const auto entry = _values.find(key);
    if (entry != _values.end() && entry->second == value) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _changedKeys.emplace(key);
}

void Store::DeleteAll() {
    _values.clear();
    _changedKeys.clear();
    _cleared = true;
}

void Store::Commit() {
    const bool writes = !_changedKeys.empty() || _cleared;
    if (!_file || (!writes && _failure.empty())) return;
    try {
        if (!KeepInPlace() && writes) {
            _file->Folds().Write(_values, _changedKeys, _cleared, _syncAsked);
            _unkeptKeys.merge(_changedKeys);
            _unkeptClear = _unkeptClear || _cleared;
            _changedKeys.clear();
            _cleared = false;
            _syncAsked = false;
        }
        _file->Folds().CatchUp();
    } catch (const StoreError& error) {
        // The player is shown it and the game goes on, so it is a warning: it costs nothing but the wait.
        if (_failure.empty()) Log::Warning(error.what());
        _failure = CannotSave(error);
        return;
    }
    MarkKept();
}

bool Store::KeepAll() {
    Commit();
    if (!_file) return true;
    // Writes that the disk refused are still waiting, and have just been tried again.
    if (!_changedKeys.empty() || _cleared) return false;
    try {
        // A file found written over by the quit's own fold is written anew too.
        if (!KeepInPlace() && !_file->Folds().KeepAll()) KeepInPlace();
    } catch (const StoreError& error) {
        _failure = CannotSave(error);
        return false;
    }
    MarkKept();
    return true;
}

std::string Store::KeptString(std::string_view key) const {
    const StoreValues* kept = &_values;
    if (_file) kept = _file->TakenAway() ? &_file->TakenAway()->values : &_kept;
    const auto* value = Find<std::string>(*kept, key);
    return value != nullptr ? *value : std::string();
}

std::string Store::Displacement() const {
    return _file && _file->TakenAway() ? _file->TakenAway()->notice : std::string();
}

bool Store::KeepInPlace() {
    return _file->KeepInPlace(_values, [this](const std::string& moved) {
        Log::Warning(moved);
        _playNotice = moved;
        _syncAsked = false;
        AllKept();
    });
}

void Store::AllKept() {
    _changedKeys.clear();
    _cleared = false;
    _unkeptKeys.clear();
    _unkeptClear = false;
    _kept = _values;
}

void Store::MarkKept() {
    if (!_failure.empty()) Log::Info(kSavedAgain);
    _failure.clear();
    if (std::exchange(_unkeptClear, false)) _kept.clear();
    for (const std::string& key : _unkeptKeys) {
        const auto value = _values.find(key);
        if (value != _values.end()) {
            _kept.insert_or_assign(key, value->second);
        } else {
            _kept.erase(key);
        }
    }
    _unkeptKeys.clear();
}

}  // namespace Engine
