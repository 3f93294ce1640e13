#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/storage/checkpointer.h"
#include "engine/storage/sql_calls.h"

namespace Engine {
namespace {

class ThreadCheckpointer final : public Checkpointer {
public:
    ThreadCheckpointer(Connection database, FileAsLeft& asLeft)
        : _database(std::move(database)), _asLeft(asLeft), _thread([this] { Run(); }) {}

    ~ThreadCheckpointer() override {
        Raise(_stopping);
        _thread.join();
    }

    void Ask() override { Raise(_asked); }

    void Exclusively(const std::function<void()>& fold) override {
        {
            std::unique_lock lock(_mutex);
            _idle.wait(lock, [this] { return !_folding; });
            _folding = true;   // the thread waits for this one
            _outcome.reset();  // which comes after it
        }
        // Ended however the fold ends, which runs without the lock: a commit takes it to ask for a fold while it holds
        // SQLite's lock of the database, which the fold takes in its turn.
        const std::unique_ptr<ThreadCheckpointer, void (*)(ThreadCheckpointer*)> done(
            this, [](ThreadCheckpointer* self) {
                const std::lock_guard lock(self->_mutex);
                self->_folding = false;
                self->_idle.notify_all();
                self->_wake.notify_one();
            });
        fold();
    }

    std::optional<FoldOutcome> TakeOutcome() override {
        const std::lock_guard lock(_mutex);
        return std::exchange(_outcome, std::nullopt);
    }

    std::uint64_t Begun() override {
        const std::lock_guard lock(_mutex);
        return _begun;
    }

private:
    void Raise(bool& flag) {
        const std::lock_guard lock(_mutex);
        flag = true;
        _wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return (_asked && !_folding) || _stopping; });
            if (_stopping) return;
            _asked = false;
            _folding = true;
            const std::uint64_t number = ++_begun;
            lock.unlock();
            // A file written over since the game left it takes none of the log; the frame finds it, and writes it anew.
            FoldOutcome outcome = FoldAsLeft(_database.get(), _asLeft, SQLITE_CHECKPOINT_PASSIVE)
                                      .value_or(FoldOutcome{SQLITE_OK, 0, false});
            outcome.number = number;
            lock.lock();
            _folding = false;
            // Only the last fold counts: one that goes through has folded what an earlier one could not.
            _outcome = outcome;
            _idle.notify_all();
        }
    }

    Connection _database;
    FileAsLeft& _asLeft;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _asked = false;
    bool _folding = false;
    bool _stopping = false;
    std::uint64_t _begun = 0;
    std::optional<FoldOutcome> _outcome;
    /// Last, so that the thread starts once all it uses is made; the destructor stops it before any of that goes.
    std::thread _thread;
};

}  // namespace

bool Checkpointer::SharesLogIndex() {
    return true;
}

std::unique_ptr<Checkpointer> Checkpointer::Start(const std::filesystem::path& path, FileAsLeft& asLeft) {
    int status = 0;
    Connection connection = Open(path.c_str(), SQLITE_OPEN_READWRITE, status);
    sqlite3* database = connection.get();
    // A first read finds the log, which a fold needs.
    if (status != SQLITE_OK ||
        sqlite3_exec(database, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    // The main connection closes last, and folds what is left.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        return std::make_unique<ThreadCheckpointer>(std::move(connection), asLeft);
    } catch (const std::system_error&) {
        return nullptr;
    }
}

}  // namespace Engine
