/*
 * Builds a unit entity from a creation request and the view that the request carries. CreateUnit
 * makes the entity and fills it in steps: identity, place, movement, combat stats and listeners.
 * The kind of unit is read from the class of the view, not from the flags of the request. Identity
 * must come first, because the later steps read the isDragon and isEnderman flags it sets.
 */
#include "game/units/unit_factory.h"

#include <fmt/format.h>

#include "game/core/prelude.h"
#include "game/units/movement/avoidance_layers.h"
#include "game/units/movement/path_views.h"
#include "game/units/views/bot.h"
#include "game/units/views/enemy.h"

namespace {

// Holds for derived classes as well, so a BotDragon passes as a Bot too.
template <class Kind>
bool Is(const Unit& view) {
    return dynamic_cast<const Kind*>(&view) != nullptr;
}

/// An ally that has a place at the base, which is every one but the dragon.
bool IsGarrison(const Unit& view) {
    return Is<Bot>(view) && !Is<BotDragon>(view);
}

std::string_view ContainerOf(const Unit& view) {
    // The dragon is tested first, since as a Bot it would otherwise land among the other allies.
    if (Is<BotDragon>(view)) return "-dragon";
    return Is<Bot>(view) ? "-bots" : "-enemies";
}

void AddIdentity(GameEntity& unit, Unit& view, const GameEntity& request) {
    SceneObject& object = view.Object();
    // A view named Archer with hash code 17 in squad 3 becomes "Archer [17] [3]". The component
    // below is filled after this, so it gets the full name.
    object.SetName(fmt::format("{} [{}] [{}]", object.Name(), unit.hashCode().value, request.squadIndex().value));
    object.SetParent(InstanceHeap::ParentInside(ContainerOf(view)));
    unit.AddGameObjectName(object.Name());

    unit.isUnit(true);
    unit.isBot(Is<Bot>(view));
    unit.isEnemy(Is<Enemy>(view));
    unit.isArcher(Is<BotArcher>(view) || Is<EnemyArcher>(view));
    unit.isWitch(Is<EnemyWitch>(view));
    unit.isSpidy(Is<EnemySpidy>(view));
    unit.isWarrior(Is<BotWarrior>(view) || Is<EnemyWarrior>(view));
    unit.isIronGolem(Is<BotIronGolem>(view));
    unit.isEnderman(Is<EnemyEnderman>(view));
    unit.isDragon(Is<BotDragon>(view));
    unit.isGhast(Is<EnemyGhast>(view));
    unit.AddUnitView(&view);

    // The index is optional, but the squadIndex is read without a test, here and for the name, so
    // a request has to carry one.
    if (request.hasIndex()) unit.AddIndex(request.index().value);
    unit.AddSquadIndex(request.squadIndex().value);
}

void AddPlace(GameEntity& unit, const Unit& view, const GameEntity& request) {
    const Vector3 position = request.hasPosition() ? request.position().value : view.Object().Position();
    unit.AddPosition(position);
    unit.AddRotation(request.hasRotation() ? request.rotation().value : view.Object().Rotation());
    // The place of creation is kept as the original point. For an enemy this is the post it guards
    // and returns to.
    unit.AddOriginalPoint(position);

    // Garrison allies need a botWaitPointIndex in their request; for the dragon and the enemies it
    // is not read.
    if (IsGarrison(view)) unit.AddBotWaitPointIndex(request.botWaitPointIndex().value);
    if (const auto* enemy = dynamic_cast<const Enemy*>(&view)) unit.AddDefenceArea(enemy->DefenseArea());
}

void AddMovement(GameEntity& unit, const Unit& view) {
    AIBaseView& path = view.aiBaseView();
    // A unit gets either a RichAiPath or an AiPath, never both, so code that drives the agent has
    // to handle the two cases.
    if (dynamic_cast<RichAIPathView*>(&path)) {
        unit.AddRichAiPath(&path.Agent());
    } else {
        unit.AddAiPath(&path.Agent());
    }
    unit.AddAiSeeker(&path.Seeker());
    unit.AddAiRVOController(&path.RVOController());
    // The dragon and the enemies keep the avoidance layers their controller already has.
    if (IsGarrison(view)) {
        path.RVOController().SetLayer(AvoidanceLayers::kAllies);
        path.RVOController().SetCollidesWith(AvoidanceLayers::kDefault);
    }

    unit.isAiPathUnlockMove(true);
    unit.AddMovementSpeed(view.MovementSpeed());
    unit.AddTurningSpeed(view.TurningSpeed());
    unit.AddAcceleration(view.Acceleration());
    unit.AddVelocity(Vector3::Zero());
    unit.AddVelocityRatio(0.0f);
}

void AddCombatStats(GameEntity& unit, const Unit& view, const GameEntity& request) {
    const int armorLevel = request.armorLevel().value;
    const int weaponLevel = request.weaponLevel().value;
    // Health and its maximum come from the same armor level, so a unit starts unhurt. Damage
    // follows the weapon level instead.
    unit.AddHealth(view.Health(armorLevel));
    unit.AddMaxHealth(view.Health(armorLevel));
    unit.AddDamage(view.Damage(weaponLevel));
    unit.AddArmorLevel(armorLevel);
    unit.AddWeaponLevel(weaponLevel);

    unit.AddAttackRange(view.AttackRange());
    unit.AddAttackRecharge(view.AttackRate());
    unit.AddAttackDuration(view.AttackDuration());
    if (const auto* shooter = dynamic_cast<const Shooter*>(&view)) unit.AddAccuracyCurve(shooter->Accuracy());
    // Only the dragon starts in combat mode. SearchTargetsUpdateSystem passes over other allies
    // until they enter it, while enemies are searched for targets regardless.
    unit.isCombatMode(unit.isDragon());

    unit.AddBuffDamage(0);
    unit.AddBuffHealth(0);
    unit.AddBuffAttackRate(1.0f);
}

void AddViewListeners(GameEntity& unit, Unit& view) {
    unit.AddOriginalPointListener(&view);
    unit.AddPositionListener(&view);
    unit.AddRotationListener(&view);
    unit.AddVelocityRatioListener(&view.animations());
    unit.AddStartAttackListener(&view);
    unit.AddDeathListener(&view);
    unit.AddGameGameObjectNameListener(&view);
    unit.AddBuffActivateListener(&view);
    unit.AddBuffDeactivateListener(&view);
    unit.AddArmorLevelListener(&view);
    unit.AddWeaponLevelListener(&view);
    unit.AddHitHighlightListener(&view);
    unit.AddHitJumpAnimationListener(&view);
    unit.AddUIBuffImageRotationListener(&view);
    unit.AddUnitCorpseStartSinkAnimationListener(&view);

    // Health changes are reported to the view of an enderman alone, not to those of other kinds.
    if (unit.isEnderman()) unit.AddHealthListener(&view);
    if (auto* golem = dynamic_cast<BotIronGolem*>(&view)) unit.AddAttackListener(golem);
    if (auto* dragon = dynamic_cast<BotDragon*>(&view)) {
        unit.AddDragonOffListener(dragon);
        unit.AddDragonFlyUpwardsListener(dragon);
    }
}

// Connects the entity to its path view, so a system steers a unit by changing components. The
// destination set by EnemyGoToWaitPointReactSystem, for one, reaches the path this way.
void AddPathListeners(GameEntity& unit, AIBaseView& path) {
    unit.AddAiPathSetDestinationListener(&path);
    unit.AddAiPathUnlockMoveListener(&path);
    unit.AddAiPathLockMoveListener(&path);
    unit.AddAiPathDestinationReachedListener(&path);
    unit.AddAiPathDestinationReachedResetListener(&path);
    unit.AddMovementSpeedListener(&path);
    unit.AddTurningSpeedListener(&path);
    unit.AddAccelerationListener(&path);
}

}  // namespace

// Returns the request so that the caller can complete it. The botWaitPointIndex is not set here,
// yet AddPlace reads it for every ally but the dragon.
GameEntity& RequestAlly(GameContext& game, Bot& view, Vector3 position, int armorLevel) {
    GameEntity& request = game.CreateEntity();
    request.AddInstantiatedPrefab(&view);
    request.isUnit(true);
    request.isBot(true);
    request.AddArmorLevel(armorLevel);
    // The level is given even though it is 0, because IsCompleteUnitRequest turns down a request
    // without one.
    request.AddWeaponLevel(0);
    request.AddPosition(position);
    request.AddSquadIndex(0);
    request.isRequestCreateGameElement(true);
    return request;
}

GameEntity* CreateUnit(GameContext& game, const GameEntity& request) {
    auto* view = dynamic_cast<Unit*>(request.instantiatedPrefab().value.Get());
    // A null prefab ends here as well as one of another class. No entity has been created yet, so
    // there is nothing to undo, and the caller must expect a null result.
    if (!view) {
        Dbg::Log("<color=red>CreateUnitReactSystem</color> :: The Unit type is not defined.");
        return nullptr;
    }

    GameEntity& unit = game.CreateEntity();
    view->Init(unit);
    AddIdentity(unit, *view, request);
    AddPlace(unit, *view, request);
    AddMovement(unit, *view);
    AddCombatStats(unit, *view, request);
    AddViewListeners(unit, *view);
    AddPathListeners(unit, view->aiBaseView());
    return &unit;
}

bool IsCompleteUnitRequest(const GameEntity& request) {
    // The component may be present and still hold no prefab, so both are tested, the presence
    // first because the value is read through it.
    return request.isUnit() && request.hasInstantiatedPrefab() && request.instantiatedPrefab().value &&
           request.hasWeaponLevel() && request.hasArmorLevel();
}
