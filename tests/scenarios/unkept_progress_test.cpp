/*
 * Checks what the game reports on quitting after its save was replaced or its folder moved during
 * play, and that the next start finds just that. Each case wins three stages, copies the save
 * after the first, takes the save away before the third, and compares the logged errors word for
 * word.
 */
#include <sqlite3.h>

#include <functional>

#include "engine/storage/store.h"
#include "tests/support/full_disk.h"
#include "tests/support/game_test.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::StartsWith;

class UnkeptProgressTest : public GameTest {
protected:
    void Win() {
        game().CreateEntity().requestCapturedWinnerFlag(true);
        // Gives the win time to play out, so that the next call wins the following stage.
        StepSeconds(5);
    }

    /// Copies the save as a backup tool would, reading it beside the game that holds it.
    void BackUp(const fs::path& backup) const {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((SaveFolder() / "save.db").c_str(), &database), SQLITE_OK);
        // VACUUM INTO writes a complete copy through a second connection and refuses a target that
        // already has content, so each case removes its backup at the end.
        const std::string sql = "VACUUM INTO '" + backup.string() + "'";
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(database);
        sqlite3_close(database);
    }
};

/// The save that the game played on is no longer where the next start looks, and the game cannot write it there again
/// before the quit: the quit says what the next start finds instead, and names every stage that it lacks.
TEST_F(UnkeptProgressTest, AQuitNamesWhatTheNextStartFindsWhereTheSaveWasTakenAway) {
    SkipTutorial();
    UseLevels({5});
    // Both names lie beside the save folder, not in it, so renaming the folder leaves the backup
    // where it is.
    const fs::path backup = SaveFolder().string() + " backup.db";
    const fs::path moved = SaveFolder().string() + " moved";
    const struct {
        const char* name;
        std::function<void()> takeAway;
        bool fullDisk;
        std::vector<std::string> said;
        // Counted from 0: the backup holds one win, so the next start finds 1, which the message
        // calls stage 2. A new game finds 0.
        int stageFound;
    } cases[] = {
        {"an older backup renamed over it on a full disk",
         [&] { fs::rename(backup, SaveFolder() / "save.db"); },
         true,
         {"Progress can't be saved: the save file may not grow.",
          "Another file was put in place of the saved game \"" + (SaveFolder() / "save.db").string() +
              "\" while the game ran, and the next start finds that file.",
          "Not kept: the 2 stages won (level 1 stage 2, level 1 stage 3); the next start goes back to level 1 "
          "stage 2."},
         1},
        {"its folder renamed",
         [&] { fs::rename(SaveFolder(), moved); },
         false,
         {"Progress can't be saved: the save folder is gone.",
          "The save folder \"" + SaveFolder().string() +
              "\" was moved or deleted while the game ran, and the next start finds no saved game.",
          "Not kept: the 3 stages won (level 1 stage 1, level 1 stage 2, level 1 stage 3); the next start begins a "
          "new game."},
         0},
    };
    for (const auto& trial : cases) {
        Service<Store>().DeleteAll();
        StartPlaying();
        Win();
        BackUp(backup);
        Win();
        {
            // The full disk lasts to the end of this block: it covers the third win and the quit,
            // but not the next start.
            std::optional<FullDisk> fullDisk;
            if (trial.fullDisk) fullDisk.emplace();
            trial.takeAway();
            Win();
            ASSERT_EQ(User().userDataGameLevelNumberAnalytic().value, 3) << trial.name;
            Headless().App().Quit();
            EXPECT_TRUE(Headless().App().QuitUnsaved()) << trial.name;
        }
        // Taking the errors also keeps them from failing the test when the fixture ends.
        std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors, trial.said) << trial.name;
        Kill();

        BootToMenu();
        EXPECT_EQ(User().userDataGameLevel().value, trial.stageFound) << trial.name << ": the next start";
        Kill();
        fs::remove_all(moved);
        fs::remove(backup);
    }
}

}  // namespace
