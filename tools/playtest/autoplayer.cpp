/*
 * Plays the game by itself and reports on each captured stage. PlayUntil() calls Act() over and
 * over; Act() tries the errands in order of urgency, and the first that returns true has used up
 * the turn. Errands run the game's frames themselves, by walking or standing, and after each frame
 * Observe() updates the report and decides whether the play is over. Long errands therefore ask
 * MustBreakOff() at each step, and give up so that the next turn can choose afresh.
 */
#include "tools/playtest/autoplayer.h"

#include "tools/playtest/survey.h"

namespace Playtest {
namespace {

using namespace Survey;

/// He runs home below the first share of his health, and waits there for the second.
constexpr float kHurt = 0.35f;
// The wide gap to the share at which he flees keeps him from going back into the fight only to
// turn round at once.
constexpr float kRested = 0.9f;
/// Just behind the front line, where he heals.
constexpr Vector3 kRestingPlace{0.0f, 0.0f, -1.0f};
/// Guards leave alone what is this far from them.
constexpr float kSafeDistance = 10.0f;
// In seconds. It also limits how long he stands to heal or to capture a flag.
constexpr float kLongestWalk = 40.0f;
// In seconds, for the army to gather and for him to heal before a battle.
constexpr float kLongestMuster = 45.0f;

Vector3 HeroPlace() {
    return PlaceOf(Hero());
}

/// His gold and his silver.
std::pair<int, int> CoinsCarried() {
    // As a pair, so that one comparison shows whether either has changed; Gather() and Trade()
    // rely on that.
    return {User().userDataGold().value, User().userDataSilver().value};
}

// Well inside the radius in which coins come to him: for a radius of 2 he stops within 1.2.
float PickupReach() {
    return Hero().playerCollectMoneyRadius().value * 0.6f;
}

bool IsBeyondTheLine() {
    return Hero().isPlayerBeyondFrontBorderLine();
}

bool AnyEntity(const Matcher<GameEntity>& matcher) {
    return !Contexts::sharedInstance().game.GetGroup(matcher).empty();
}

}  // namespace

// Observe() is called by the game from here on, so the game must outlive the autoplayer.
Autoplayer::Autoplayer(HeadlessGame& game, PlayStyle style)
    : _game(game),
      _walker(game),
      _style(style),
      _frameTicket(game.FrameEnded().Add([this](double /*ms*/) { Observe(); })) {}

// The subscription holds a pointer to this object and would call into a dead one if it stayed.
Autoplayer::~Autoplayer() {
    _game.FrameEnded().Remove(_frameTicket);
}

PlayReport Autoplayer::Capture(int flags) {
    // The stages are counted from this call, as PlayUntil() starts an empty report. The last
    // capture is followed by play until the next stage stands.
    return PlayUntil([this, flags] { return std::ssize(_report.stages) >= flags && StageStands(); },
                     _style.startsBattles ? kPatienceSeconds : kLonePatienceSeconds);
}

PlayReport Autoplayer::PlayUntil(std::function<bool()> isDone, float patienceSeconds) {
    // Observe() passes over this frame, because no condition is set yet.
    if (_game.Frame() == 0) _game.Step();  // the first frame makes the hero and loads the save
    if (_game.App().HasFailed()) return {.stuck = "the game did not start"};
    _report = {};
    _stage = {};
    // Captures made before this call are the starting point and are not reported.
    _captures = Captures();
    _patience = patienceSeconds;
    _isDone = std::move(isDone);
    // Asked once before anything is done, so a condition that already holds costs no turn.
    _finished = _isDone();
    while (!_finished) Act();
    // Tells Observe() to ignore the frames that the caller runs between two plays.
    _isDone = nullptr;
    _walker.Stop();
    return _report;
}

void Autoplayer::Observe() {
    if (!_isDone || _finished) return;
    // No frame runs after that, so no capture can come.
    if (_game.App().HasFailed()) {
        _report.stuck = fmt::format("the game stopped: {}", _game.App().FailureCause());
        _finished = true;
        return;
    }
    const GameEntity& hero = Hero();
    // True only in the frame in which something starts, since it remembers the state of the frame
    // before: off, on, on, off, on counts twice. What already runs when it is first seen counts as
    // a start.
    const auto begins = [this](std::string_view what, bool isRunning) {
        return !std::exchange(_running[what], isRunning) && isRunning;
    };
    for (const auto& [name, isRunning] : {std::pair("launcher", AnyEntity(GameMatcher::LauncherActive())),
                                          {"flight", IsFlying()},
                                          {"warden", hero.wardenActive().value},
                                          {"dragon", AnyEntity(GameMatcher::Dragon())},
                                          {"magnet", hero.magnetBuffActive().value},
                                          {"aura", hero.auraBuffActive().value},
                                          {"sword", hero.meleWeaponBuffActive().value},
                                          {"storage", Storage() && Storage()->storageItemCount().value > 0},
                                          {"convertor", AnyEntity(GameMatcher::SilverForConvertor())}}) {
        if (begins(name, isRunning)) ++_report.used[name];
    }
    _stage.battles += begins("battle", IsInBattle()) ? 1 : 0;
    _stage.deaths += begins("death", !hero.isAlive()) ? 1 : 0;
    _stage.largestArmy = std::max(_stage.largestArmy, ArmySize());
    // The old size less the new one: from 5 to 3 gives 2, while an army that grows gives a
    // negative number, which is not counted.
    const int lost = std::exchange(_army, ArmySize()) - ArmySize();
    if (lost > 0 && NearestEnemy({})) _stage.fallenAllies += lost;  // survivors vanish with their stage
    _stage.seconds += Time::DeltaTime();

    if (std::exchange(_captures, Captures()) != _captures) CloseStageReport();
    // The seconds start again with each stage report, so patience is measured from the last
    // capture or from the start of the play.
    if (_stage.seconds > _patience) {
        _report.stuck = fmt::format("no capture in {} s of row {}; the hero is at ({:.1f}, {:.1f}), {}", _patience,
                                    User().userDataGameLevel().value, HeroPlace().x, HeroPlace().z, _errand);
    }
    _finished = _report.stuck || _isDone();
}

// Reads the figures as they are when the capture is seen, then empties the stage record, its
// seconds included. Coins given up as unreachable may be tried again in the next stage.
void Autoplayer::CloseStageReport() {
    _stage.level = User().userDataGameLevelNumber().value;
    _stage.stage = User().userDataGameLevelStage().value;
    _stage.heroLevel = User().userDataPlayerLevel().value;
    std::tie(_stage.gold, _stage.silver) = CoinsCarried();
    _stage.buildings = Buildings();
    _report.stages.push_back(std::exchange(_stage, {}));
    _unreachable.clear();
}

void Autoplayer::Act() {
    // Remembered to tell whether an errand has run any frame.
    const int frame = _game.Frame();
    if (PressScreenButton() || TakeOffer() || Fly()) return;
    // Errands on foot come after this test. Among them healing precedes fighting, and fighting
    // precedes loot and shopping.
    if (!CanWalk() || !_game.App().IsGameRunning()) {
        _errand = "unable to move";
        _walker.Stop();
    } else if (!(FollowPointer() || Recover() || FightBesideArmy() || RescueAndLoot() || BuyFirstBuilding() ||
                 Gather() || Withdraw() || Spend() || Deposit() || UseMechanic() || TakeFlag() || StartBattle())) {
        FightAlone();
    }
    // Only a frame lets Observe() end the play, so a turn that ran none runs one here; otherwise
    // the loop could go round without the game moving on.
    if (_game.Frame() == frame) _game.Step();
}

bool Autoplayer::PressScreenButton() {
    // Buttons are looked for only while the game runs but no stage is being played.
    if (IsPlaying() || !_game.App().IsGameRunning()) return false;
    for (const char* button : {"StartButton", "ContinueButton"}) {
        if (!VisibleScreenRect(button)) continue;
        _errand = "pressing a button";
        _walker.Stop();
        _game.Tap(button);
        return true;
    }
    return false;
}

void Autoplayer::LookAtOffers() {
    constexpr float kSecondsBetweenLooks = 0.5f;
    // An offer that waits to be taken stops further looks until TakeOffer() clears it.
    if (!_style.takesRewards || _offerToTake || Time::Now() < _nextLookAtOffers) return;
    _nextLookAtOffers = Time::Now() + kSecondsBetweenLooks;
    for (const std::string_view name : UsefulOffers()) {
        SeenOffer& offer = _offers[name];
        // An offer is chosen only if two looks in a row find it at the same place, so a button
        // that is still sliding in is left for a later look.
        const std::optional<Rect> before = std::exchange(offer.place, VisibleScreenRect(name));
        if (before && before == offer.place && Time::Now() >= offer.nextTry) _offerToTake = name;
    }
}

bool Autoplayer::TakeOffer() {
    // A tap may come to nothing, as while no advertisement is loaded, and must not keep him from all else.
    constexpr float kSecondsBetweenTries = 5.0f;
    LookAtOffers();
    // Cleared even if he cannot act on it now, or MustBreakOff() would go on ending every errand
    // for its sake.
    const std::optional<std::string_view> name = std::exchange(_offerToTake, std::nullopt);
    if (!name || !CanWalk() || !_game.App().IsGameRunning()) return false;
    _errand = "taking an offer";
    // Set before the tap, so the pause applies whatever comes of it.
    _offers[*name].nextTry = Time::Now() + kSecondsBetweenTries;
    _walker.Stop();
    // The button may have gone since the look that chose it.
    if (VisibleScreenRect(*name)) _game.Tap(*name);
    return true;
}

bool Autoplayer::Fly() {
    if (!IsFlying()) return false;
    _errand = "flying";
    // There is a cross to steer as long as he flies, which the test above has made sure of. The
    // enemy is chosen by its distance from the cross, not from the hero.
    const Vector3 cross = PlaceOf(*FlightCross());
    const GameEntity* enemy = NearestEnemy(cross);
    if (enemy && Distance(PlaceOf(*enemy), cross) > 1) {
        _walker.StepPushing(PlaceOf(*enemy) - cross);
    } else {
        _walker.Stop();
    }
    // The turn is used up even without an enemy, so no errand on foot is tried in flight.
    _game.Step();
    return true;
}

bool Autoplayer::FollowPointer() {
    GameEntity* target = _style.followsPointer ? TutorialTarget() : nullptr;
    if (!target) return false;
    _errand = "following the pointer";
    // Frames run while he walks, and the target may change or go in any of them, so it is held by
    // a reference and not by the bare pointer.
    const EntityRef<GameEntity> held(target);
    const auto pointsElsewhere = [&held] { return !held->isTargetPoint(); };
    if (target->hasBounds() ? Enter(*target) : Go(PlaceOf(*target), PickupReach(), pointsElsewhere))
        Stand(10, pointsElsewhere);
    // If the pointer still stands there after the wait, the turn passes to the other errands,
    // which may earn what the target asks for.
    return !held->isTargetPoint() || !CanWalk();
}

bool Autoplayer::Recover() {
    if (HealthShare() >= kHurt || !NearestEnemy({})) return false;
    _errand = "recovering";
    // On his own side of the line he heals where he stands. Go() does not turn back for low health
    // here, because he was already hurt when he set out.
    if (!IsBeyondTheLine() || Go(kRestingPlace, 0.3f)) Stand(kLongestWalk, [] { return HealthShare() >= kRested; });
    return true;
}

bool Autoplayer::FightBesideArmy() {
    GameEntity* vanguard = IsInBattle() ? Vanguard() : nullptr;
    GameEntity* enemy = NearestEnemy(HeroPlace());
    if (!vanguard || !enemy) return false;
    _errand = "fighting beside the army";
    // He keeps behind the front rank, so that the army takes the blows.
    const Vector3 front = PlaceOf(*vanguard);
    // The front is compared along z, on which the enemies lie ahead. With a range of 3, an enemy 4
    // ahead of the front man is attacked, and one 6 ahead is left to come nearer.
    if (PlaceOf(*enemy).z - front.z < Hero().attackRange().value + 2) {
        Attack(*enemy);
    } else if (HeroPlace().z > front.z - 1 || _walker.StepTowards(front, 2)) {
        _walker.Stop();
    }
    return true;
}

void Autoplayer::FightAlone() {
    _errand = "fighting alone";
    if (GameEntity* enemy = NearestEnemy(HeroPlace())) return Attack(*enemy);
    _errand = "waiting for the flag";
    _walker.Stop();
}

// Only brings him near enough. Stopping at 0.8 of the range leaves a margin, so a small step by
// the enemy does not take it out of reach.
void Autoplayer::Attack(const GameEntity& enemy) {
    if (_walker.StepTowards(PlaceOf(enemy), Hero().attackRange().value * 0.8f)) _walker.Stop();
}

bool Autoplayer::RescueAndLoot() {
    constexpr float kChestReach = 1.0f;
    constexpr float kChestSeconds = 8.0f;
    // No prize gives false, and a prize with no enemy left on the field counts as out of danger.
    const auto isSafe = [](GameEntity* prize) {
        GameEntity* enemy = prize ? NearestEnemy(PlaceOf(*prize)) : nullptr;
        return prize && (!enemy || Distance(PlaceOf(*enemy), PlaceOf(*prize)) > kSafeDistance);
    };
    if (GameEntity* villager = VillagerToFree(); isSafe(villager)) {
        _errand = "freeing a villager";
        // The wait ends early once a closed chest is found, which the next turn can then open.
        if (Enter(*villager)) Stand(kChestSeconds, ClosedChest);
        return true;
    }
    if (GameEntity* chest = ClosedChest(); isSafe(chest)) {
        _errand = "opening a chest";
        if (Go(PlaceOf(*chest), kChestReach)) Stand(1.5f);
        return true;
    }
    return false;
}

bool Autoplayer::BuyFirstBuilding() {
    // It opens the rest of the base, and trains while he gathers.
    const GameEntity* zone = ZoneForSilver();
    // Spend() chooses its zone anew, gold before silver, and may still decline by its own rules.
    return zone && zone->isFirstBuild() && Spend();
}

bool Autoplayer::Gather() {
    const EntityRef<GameEntity> coin(NearestSafeCoin(kSafeDistance, _unreachable));
    if (!coin) return false;
    _errand = "gathering coins";
    const auto isTaken = [&coin] { return !coin->isMoney() || coin->isRelocatingMoney() || coin->isStackedMoney(); };
    // Go() also returns true when the coin is taken on the way, so that is asked again before he
    // stands waiting for it.
    if (!Go(PlaceOf(*coin), PickupReach(), isTaken) || isTaken()) return true;
    const auto before = CoinsCarried();
    Stand(2, isTaken);
    // Two seconds beside it brought nothing, so the coin is passed over until the next capture. If
    // the wait was broken off, nothing is known about it and it stays a candidate.
    if (CoinsCarried() == before && !MustBreakOff()) _unreachable.push_back(coin->creationIndex());
    return true;
}

bool Autoplayer::Withdraw() {
    GameEntity* storage = Storage();
    // Silver is taken out only while enemies are about, and Deposit() puts it in only when there
    // are none, so the two do not undo each other.
    if (!storage || storage->isStorageEmpty() || !NearestEnemy({})) return false;
    _errand = "taking silver from the storage";
    Trade(*storage, storage->outputAreaBounds().value);
    return true;
}

bool Autoplayer::Spend() {
    // Once the enemies are gone, only his own level is worth the walk home, and only if the gold would be lost.
    GameEntity* zone = ZoneForGold() ? ZoneForGold() : ZoneForSilver();
    if (!zone || (!NearestEnemy({}) && !(zone->isPlayerUpgradeZone() && IsLastStageOfLevel()))) return false;
    // Fighting alone, he shops when he has come home to heal, not after every coin.
    if (!_style.startsBattles && NearestEnemy({}) && IsBeyondTheLine()) return false;
    _errand = "paying";
    const EntityRef<GameEntity> held(zone);
    // He stops paying when the zone is no longer the one chosen for either coin, as when it is
    // paid in full.
    Trade(*zone, zone->bounds().value,
          [&held] { return held.Get() != ZoneForGold() && held.Get() != ZoneForSilver(); });
    return true;
}

bool Autoplayer::Deposit() {
    constexpr int kWorthTheWalk = 10;
    GameEntity* storage = Storage();
    if (!storage || NearestEnemy({}) || !IsLastStageOfLevel()) return false;
    const int room = storage->storageMaxCount().value - storage->storageItemCount().value;
    // What can be stored is the lesser of the room and his silver: with room for 5 and 30 silver
    // he does not go.
    if (std::min(room, User().userDataSilver().value) < kWorthTheWalk) return false;
    _errand = "storing silver for the next level";
    Trade(*storage, storage->inputAreaBounds().value);
    return true;
}

bool Autoplayer::UseMechanic() {
    GameEntity* mechanic = _style.usesMechanics ? ChargedMechanic() : nullptr;
    if (!mechanic && _style.takesRewards) mechanic = OpenDungeon();
    if (!mechanic) return false;
    _errand = "starting a mechanic";
    if (Enter(*mechanic)) Stand(5);
    return true;
}

bool Autoplayer::TakeFlag() {
    GameEntity* flag = AvailableFlag();
    if (!flag) return false;
    _errand = "capturing the flag";
    // No condition of its own ends this wait: it lasts until MustBreakOff() holds or the time is
    // up.
    if (Enter(*flag)) Stand(kLongestWalk);
    return true;
}

bool Autoplayer::StartBattle() {
    if (!_style.startsBattles || !NearestEnemy({}) || (ArmySize() == 0 && !IsArmyGathering())) return false;
    _errand = "starting a battle";
    // A walk that was broken off still uses up the turn, and the next one decides again.
    if (!Enter(*AttackPoint())) return true;
    Stand(kLongestMuster, [] { return !IsArmyGathering() && HealthShare() >= kRested; });
    if (MustBreakOff()) return true;
    // Without the pad there is nothing to tap, and returning false lets him fight alone instead.
    if (!VisibleScreenRect("AttackPad")) return false;
    _game.Tap("AttackPad");
    // Gives the tap time to take effect, so that the next turn finds the battle begun and does not
    // tap again.
    Stand(1, IsInBattle);
    return true;
}

// More than a question: it also looks for offers, which is how one is noticed in the middle of a
// walk or a wait.
bool Autoplayer::MustBreakOff() {
    LookAtOffers();
    return _finished || _offerToTake || !CanWalk() || !_game.App().IsGameRunning();
}

// True means that he arrived or that the errand was over before that, so a caller to whom the
// difference matters must ask again. False means that he was broken off, became hurt on the way or
// ran out of time.
bool Autoplayer::Go(Vector3 goal, float within, const std::function<bool()>& isOver) {
    const bool wasHurt = HealthShare() < kHurt;
    // Unscaled time keeps the limit the same if the game slows or speeds up its own clock.
    for (const float start = Time::Unscaled(); Time::Unscaled() - start < kLongestWalk;) {
        if (MustBreakOff() || (!wasHurt && HealthShare() < kHurt)) return false;
        if ((isOver && isOver()) || _walker.StepTowards(goal, within)) return true;
    }
    return false;
}

bool Autoplayer::Enter(GameEntity& zone, Bounds box) {
    const EntityRef<GameEntity> held(zone);
    const auto isOutside = [&held] { return !held->isPlayerInsideDetectionArea(); };
    // If he is already inside, he first walks out, so that he enters anew. The doorstep is 1.5
    // before the near side: for a centre at z 10 and an extent of 2 it lies at z 6.5.
    if (!isOutside()) {
        const Vector3 doorstep = box.center.WithY(0) - Vector3::Forward() * (box.extents.z + 1.5f);
        if (!Go(doorstep, Walker::kNear, isOutside)) return false;
    }
    // Near enough is half the smaller extent, so for extents of 2 and 3 he comes within 1 of the
    // middle.
    if (!Go(box.center.WithY(0), std::min(box.extents.x, box.extents.z) / 2)) return false;
    // Where an obstacle fills the middle, the way ends at its side, and stopping short of that may be outside.
    return Go(box.center.WithY(0), Walker::kNear, [&] { return !held->isEnabled() || !isOutside(); });
}

void Autoplayer::Trade(GameEntity& zone, Bounds box, const std::function<bool()>& isOver) {
    constexpr float kLongestPause = 0.8f;
    if (!Enter(zone, box)) return;
    // Stays as long as each pause changes his coins, in either direction, so it serves for paying,
    // storing and withdrawing alike. The first pause without a change ends the trade.
    for (bool goesOn = true; goesOn;) {
        const auto before = CoinsCarried();
        Stand(kLongestPause, isOver);
        goesOn = CoinsCarried() != before && !MustBreakOff() && !(isOver && isOver());
    }
}

void Autoplayer::Stand(float seconds, const std::function<bool()>& isOver) {
    // Otherwise he would keep walking in the last direction while he is meant to wait.
    _walker.Stop();
    _game.StepUntil([&] { return MustBreakOff() || (isOver && isOver()); }, seconds);
}

}  // namespace Playtest
