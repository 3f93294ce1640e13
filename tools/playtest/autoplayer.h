#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/ui/layout.h"
#include "tools/playtest/walker.h"

namespace Playtest {

/// How the autoplayer plays. The defaults are a thorough player who never watches a rewarded advertisement.
struct PlayStyle {
    /// Takes every offer, and the dungeon's.
    bool takesRewards = false;
    /// Goes wherever the tutorial points before anything else.
    bool followsPointer = false;
    /// Without these two, the hero fights every enemy himself.
    bool startsBattles = true;
    bool usesMechanics = true;
};

struct StageReport {
    int level = 0;
    int stage = 0;
    /// Game time from the stage's start to its capture.
    float seconds = 0.0f;
    int battles = 0;
    int deaths = 0;
    int largestArmy = 0;
    int fallenAllies = 0;
    // At the capture.
    int heroLevel = 0;
    int silver = 0;
    int gold = 0;
    /// The upgrade level of each building that he owns, by name.
    std::map<std::string, int> buildings;
};

struct PlayReport {
    std::vector<StageReport> stages;
    /// Why the play ended early, if it did.
    std::optional<std::string> stuck;
    /// How often each mechanic and buff was started, and the storage and the convertor were used.
    std::map<std::string, int> used;
};

/// Plays the game to win. It may read any state, but acts only through touches.
class Autoplayer {
public:
    /// Game time without a capture after which it gives up.
    static constexpr float kPatienceSeconds = 600.0f;
    /// The same for a hero without an army, who is meant to be slow.
    static constexpr float kLonePatienceSeconds = 3600.0f;

    explicit Autoplayer(HeadlessGame& game, PlayStyle style = {});
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    /// Plays until that many more flags are captured and the next stage stands.
    PlayReport Capture(int flags);
    /// Plays until `isDone` holds, which is asked after every frame.
    PlayReport PlayUntil(std::function<bool()> isDone, float patienceSeconds = kPatienceSeconds);

private:
    /// Does the most pressing thing, for at least one frame.
    void Act();
    // Each of these answers false when there is nothing of its kind to do.
    bool PressScreenButton();
    bool TakeOffer();
    bool Fly();
    bool FollowPointer();
    bool Recover();
    bool FightBesideArmy();
    bool RescueAndLoot();
    bool BuyFirstBuilding();
    bool Gather();
    bool Withdraw();
    bool Spend();
    bool Deposit();
    bool UseMechanic();
    bool TakeFlag();
    bool StartBattle();
    void FightAlone();

    /// Walks until he is there or `isOver`; false if he was stopped on the way.
    bool Go(Vector3 goal, float within, const std::function<bool()>& isOver = {});
    /// Walks into a zone and stands. He steps out first if he is inside, because zones answer only to entering.
    bool Enter(GameEntity& zone) { return Enter(zone, zone.bounds().value); }
    bool Enter(GameEntity& zone, Bounds box);
    /// Stands in a zone for as long as coins change hands, or until `isOver`.
    void Trade(GameEntity& zone, Bounds box, const std::function<bool()>& isOver = {});
    void Stand(float seconds, const std::function<bool()>& isOver = {});
    void Attack(const GameEntity& enemy);
    bool MustBreakOff();
    /// Notes an offer that has come to rest on the screen.
    void LookAtOffers();

    /// Keeps the report, after every frame.
    void Observe();
    void CloseStageReport();

    HeadlessGame& _game;
    Walker _walker;
    PlayStyle _style;
    int _frameTicket;

    std::function<bool()> _isDone;
    bool _finished = false;
    float _patience = kPatienceSeconds;
    PlayReport _report;
    StageReport _stage;
    int _captures = 0;
    int _army = 0;
    /// What was going on in the last frame, by the names of `PlayReport::used`.
    std::map<std::string_view, bool> _running;
    /// Coins that he went to and did not get, by creation index.
    std::vector<int> _unreachable;
    float _nextLookAtOffers = 0.0f;
    /// Where each offer was at the last look, and when he may try it again.
    struct SeenOffer {
        std::optional<Rect> place;
        float nextTry = 0.0f;
    };
    std::map<std::string_view, SeenOffer> _offers;
    std::optional<std::string_view> _offerToTake;
    /// What he is doing, for the report if he gets stuck.
    std::string_view _errand;
};

}  // namespace Playtest
