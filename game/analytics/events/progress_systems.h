/*
 * Watches request flags in the game context and answers them with new entities in the analytic
 * context. UserRequestSystem turns a batch into one report, LevelEventSystem fills in what level
 * starts and finishes share, and the final classes supply the flag, the filter and the remaining
 * values. The flag that a sender reacts to is set last, once the entity has all its components.
 */
#pragma once

// From the requests on the player's progress to short-lived entities that describe a level or tutorial event.

#include "game/analytics/event_game_level_parameters.h"
#include "game/core/prelude.h"
#include "game/flow/tutorial/tutorial_step_names.h"

namespace Core::Analytics {

/// Answers one request flag of the player's progress.
class UserRequestSystem : public BatchReactiveSystem<GameEntity> {
protected:
    UserRequestSystem(AnalyticContext& analytic, GameContext& game, const Matcher<GameEntity>& request)
        : BatchReactiveSystem(game, Added(request)), _analytic(analytic) {}

    virtual void Report(const GameEntity& user) = 0;
    AnalyticEntity& CreateEvent() { return _analytic.CreateEntity(); }

private:
    // Several users in one batch still give a single event, made from the first. The batch must
    // not be empty, since front() has no answer for that.
    void ReactToAll(EntityBatch<GameEntity> users) final { Report(users.front()); }

    AnalyticContext& _analytic;
};

/// What the three level events share.
class LevelEventSystem : public UserRequestSystem {
protected:
    using UserRequestSystem::UserRequestSystem;

    // The filters of all three level systems start with this check, because CreateLevelEvent reads
    // the number and the count without testing for them.
    static bool HasLevel(const GameEntity& user) {
        return user.isUserData() && user.hasUserDataGameLevelNumber() && user.hasUserDataGameLevelCount();
    }

    // Returns a copy, as the list dies with this call. The key must be one that Dummy fills with
    // text: an unknown key throws std::out_of_range, and a numeric one such as "time" throws
    // std::bad_variant_access.
    static std::string Default(std::string_view key) {
        Adapters::EventGameLevelParameters defaults;
        defaults.Dummy();
        return std::get<std::string>(defaults.At(key));
    }

    AnalyticEntity& CreateLevelEvent(const GameEntity& user, int number) {
        AnalyticEntity& event = CreateEvent();
        event.AddGameLevelNumber(number);
        // Level and stage are stored from zero and shown from one: level 4 with stage 0 becomes
        // "Level5_1". The reported number is a separate counter that the caller passes in.
        event.AddGameLevelName(fmt::format("Level{0}_{1}", user.userDataGameLevelNumber().value + 1,
                                           user.userDataGameLevelStage().value + 1));
        event.AddGameLevelCount(user.userDataGameLevelCount().value);
        event.AddGameLevelDiff(Default("level_diff"));
        event.AddGameLevelLoop(user.userDataGameLevelLoop().value);
        event.AddGameLevelRandom(user.userDataGameLoop().value);
        event.AddGameLevelType(Default("level_type"));
        event.AddGameLevelMode(Default("game_mode"));
        return event;
    }

    void ReportFinish(const GameEntity& user, std::string result, int seconds, int killed) {
        AnalyticEntity& event = CreateLevelEvent(user, user.userDataGameLevelNumberAnalytic().value);
        event.AddGameLevelResult(std::move(result));
        event.AddGameLevelTime(seconds);
        event.AddGameLevelProgress(Percent(killed, EnemyCount(user)));
        event.isGameLevelFinish(true);
    }

    static int EnemyCount(const GameEntity& user) {
        // A missing count becomes 0, which Percent turns into a progress of 0.
        return user.hasUserDataCurrentEnemyOnLevel() ? user.userDataCurrentEnemyOnLevel().value : 0;
    }

private:
    /// In 32-bit floats, in which 29 of 50 is 58; doubles would give 57.
    static int Percent(int killed, int enemies) {
        // Avoids dividing by zero, and also covers a negative number of kills that comes from a
        // missing enemy count.
        if (enemies <= 0) return 0;
        // The cast cuts off the fraction instead of rounding: 2 of 3 gives 66.
        return static_cast<int>(static_cast<float>(killed) / static_cast<float>(enemies) * 100.0f);
    }
};

class GameLevelStartReactSystem final : public LevelEventSystem {
public:
    GameLevelStartReactSystem(AnalyticContext& analytic, GameContext& game)
        : LevelEventSystem(analytic, game, GameMatcher::UserDataSendAnalyticEventStartGame()) {}

private:
    bool Filter(const GameEntity& user) const override { return HasLevel(user) && user.hasUserDataGameLevelLoop(); }

    void Report(const GameEntity& user) override {
        // The counter moves up on a win. If it stands at 4, the start reports 5, and after a win
        // has raised it to 5 the finish reports 5 as well.
        AnalyticEntity& event = CreateLevelEvent(user, user.userDataGameLevelNumberAnalytic().value + 1);
        event.AddGameLevelStartType(user.hasUserDataGameLevelStartType() ? user.userDataGameLevelStartType().value
                                                                         : Default("level_start_type"));
        event.isGameLevelStart(true);
    }
};

/// The capture has already counted the win, so the number is the one that the level's start reported.
class GameLevelFinishWithWinReactSystem final : public LevelEventSystem {
public:
    GameLevelFinishWithWinReactSystem(AnalyticContext& analytic, GameContext& game)
        : LevelEventSystem(analytic, game, GameMatcher::UserDataSendAnalyticEventEndGame()), _game(game) {}

private:
    bool Filter(const GameEntity& user) const override {
        // The stored progress only has to exist; its value is not read, because the reported
        // percentage is worked out from the enemy counts.
        return HasLevel(user) && user.hasUserDataGameLevelProgress() && user.hasUserDataGameLevelPlayTime();
    }

    void Report(const GameEntity& user) override {
        const GameEntity* current = _game.currentGameEntity();
        const bool isCounted = current && current->hasAliveEnemiesCount();
        // Kills are the total less those still alive: 20 enemies with 5 alive give 15, reported as
        // 75. Without a current game or its alive count the win is reported with progress 0.
        const int killed = isCounted ? EnemyCount(user) - current->aliveEnemiesCount().value : 0;
        ReportFinish(user, "win", user.userDataGameLevelPlayTime().value, killed);
    }

    GameContext& _game;
};

/// Ends the level that the previous run left open. It was not won, so its number is one less than at its start.
class GameLevelClosedInProcessReactSystem final : public LevelEventSystem {
public:
    GameLevelClosedInProcessReactSystem(AnalyticContext& analytic, GameContext& game)
        : LevelEventSystem(analytic, game, GameMatcher::UserDataSendAnalyticEventPreviousEndGame()) {}

private:
    bool Filter(const GameEntity& user) const override { return HasLevel(user) && user.hasUserDataGameLevelProgress(); }

    void Report(const GameEntity& user) override {
        const int seconds = user.hasUserDataGameWasClosedTime() ? user.userDataGameWasClosedTime().value : 0;
        // Kills come from the user's own list here, not from the current game: 3 entries with 12
        // enemies give 25. A missing time or list counts as 0.
        const int killed = user.hasListOfDeathEnemy() ? static_cast<int>(user.listOfDeathEnemy().value.size()) : 0;
        ReportFinish(user, "game_closed", seconds, killed);
    }
};

/// The last step is never reported: the tutorial has ended by the time its request is served.
class TutorialStepChangedSystem final : public UserRequestSystem {
public:
    TutorialStepChangedSystem(AnalyticContext& analytic, GameContext& game)
        : UserRequestSystem(analytic, game, GameMatcher::UserDataSendAnalyticTutorialStepChanged()) {}

private:
    bool Filter(const GameEntity& user) const override {
        // A missing TutorialEnded component counts as a tutorial still running.
        return user.isUserData() && user.hasTutorialCurrentStep() &&
               !(user.hasTutorialEnded() && user.tutorialEnded().value);
    }

    void Report(const GameEntity& user) override {
        constexpr auto kNames = EnumNames(TutorialStepNames{});
        const int step = user.tutorialCurrentStep().value;
        // Checked before the entity is made, so a step without a name leaves no half-filled event
        // behind.
        if (step < 0 || step >= std::ssize(kNames)) return;
        AnalyticEntity& event = CreateEvent();
        // The step is padded to two digits: step 3 gives "03_" and the fourth name.
        event.AddTutorialStepName(fmt::format("{:02}_{}", step, kNames[step]));
        event.isTutorialStepChanged(true);
    }
};

}  // namespace Core::Analytics
