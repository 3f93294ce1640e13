/*
 * Keeps the armoury's counts of silver and weapons and the flags derived from them. Requests
 * change a count; reactive systems turn the counts into full and empty flags, and those into the
 * switch ArmouryInstantiateWeapon, which starts and stops the forge. Weapons are counted twice:
 * those on the rack, and those among them that no soldier has claimed. A box raises both by 2, a
 * claim lowers only the second, and the pickup later lowers only the first, so 2 and 2 become 2
 * and 1, then 1 and 1.
 */
#include "game/buildings/armoury/armoury_systems.h"

#include "game/buildings/general/building_rules.h"

namespace {

// One pass of the forge uses one silver for one box, so a stock of 3 makes 6 weapons if the rack
// has room.
constexpr int kWeaponsPerBox = 2;

// A negative count takes weapons away; it is the caller who checks that there are enough.
void AddWeapons(GameEntity& armoury, int count) {
    armoury.ReplaceArmouryCurentQuantityWeapon(armoury.armouryCurentQuantityWeapon().value + count);
}

void AddUnclaimedWeapons(GameEntity& armoury, int count) {
    armoury.ReplaceArmouryCurentQuantityAvailableWeapon(armoury.armouryCurentQuantityAvailableWeapon().value + count);
}

/// Applies each request of one kind to every armoury.
class ArmouryRequestSystem : public ReactiveSystem<GameEntity> {
protected:
    ArmouryRequestSystem(GameContext& game, const Matcher<GameEntity>& request)
        : ReactiveSystem(game, Added(request)), _armouries(game.GetGroup(GameMatcher::Armoury())) {}

private:
    virtual void Apply(GameEntity& armoury) const = 0;

    // Final, so that a subclass decides only what happens to an armoury and not which armouries
    // are reached.
    void React(GameEntity& /*request*/) final {
        for (GameEntity& armoury : _armouries) Apply(armoury);
    }

    GameGroup& _armouries;
};

class ArmouryPointLockShowReactSystem final : public LockPreviewSystem {
public:
    explicit ArmouryPointLockShowReactSystem(GameContext& game)
        : LockPreviewSystem(game), _armouries(game.GetGroup(GameMatcher::Armoury())) {}

private:
    void React(GameEntity& user) override {
        for (GameEntity& armoury : _armouries) {
            // At level 0 the lock stays hidden, whatever comes next.
            const bool show = user.userDataGameLevelNumber().value > 0 && IsComingNext(armoury, user);
            armoury.ReplaceArmouryPointLockShow(show);
            if (show) Dbg::Log("SpawnLockImage");
        }
    }

    GameGroup& _armouries;
};

class PlayerInsideArmouryReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    bool Filter(const GameEntity& zone) const override { return zone.isArmoury() && IsOnSale(zone); }
};

class PlayerInsidePurchasedArmouryReactiveSystem final : public SpendTickStarter {
public:
    using SpendTickStarter::SpendTickStarter;

private:
    // The pad of a bought armoury takes silver, unless the building is hidden.
    bool Filter(const GameEntity& zone) const override {
        return zone.isArmoury() && zone.buildPurchased().value && !zone.buildHide().value;
    }
};

class CheckArmouryCurrentCurrencyReactiveSystem final : public PurchaseCheck {
public:
    explicit CheckArmouryCurrentCurrencyReactiveSystem(GameContext& game)
        : PurchaseCheck(game, GameMatcher::Armoury()) {}
};

class FullResourceInArmouryReactiveSystems final : public ReactiveSystem<GameEntity> {
public:
    explicit FullResourceInArmouryReactiveSystems(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::CurrentQuantityResource())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isArmoury(); }

    void React(GameEntity& armoury) override {
        const int stock = armoury.currentQuantityResource().value;
        armoury.ReplaceArmouryFullResource(stock >= armoury.armouryMaxResource().value);
        const bool isEmpty = stock < 1;
        // The write is skipped when nothing has flipped, because each one wakes the system that
        // switches the forge.
        if (isEmpty != armoury.armouryResourceEmpty().value) armoury.ReplaceArmouryResourceEmpty(isEmpty);
    }
};

/// It asks for the save itself, because the forge works on during a battle, when changes are not otherwise saved.
class RemoveSilverGoFromWaitPositionReactiveSystem final : public ArmouryRequestSystem {
public:
    explicit RemoveSilverGoFromWaitPositionReactiveSystem(GameContext& game)
        : ArmouryRequestSystem(game, GameMatcher::RemoveSilverGoFromWaitPosition()) {}

private:
    void Apply(GameEntity& armoury) const override {
        armoury.ReplaceCurrentQuantityResource(armoury.currentQuantityResource().value - 1);
        armoury.systemTriggerSaveData(true);
    }
};

class AddWeaponBoxToArmouryReactiveSystem final : public ArmouryRequestSystem {
public:
    explicit AddWeaponBoxToArmouryReactiveSystem(GameContext& game)
        : ArmouryRequestSystem(game, GameMatcher::AddWeaponBoxToArmoury()) {}

private:
    void Apply(GameEntity& armoury) const override {
        AddWeapons(armoury, kWeaponsPerBox);
        AddUnclaimedWeapons(armoury, kWeaponsPerBox);
    }
};

// Production needs both silver and room. Either flag wakes this system, and both are read afresh,
// so it does not matter which of them changed.
class ArmouryFacrotyOnOffREactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ArmouryFacrotyOnOffREactiveSystem(GameContext& game)
        : ReactiveSystem(game, {Added(GameMatcher::ArmouryFullWeapon()), Added(GameMatcher::ArmouryResourceEmpty())}) {}

private:
    void React(GameEntity& armoury) override {
        const bool running = !armoury.armouryResourceEmpty().value && !armoury.armouryFullWeapon().value;
        // Written only when it flips, as the view answers a write by stopping the forge or trying
        // to start it.
        if (running != armoury.armouryInstantiateWeapon().value) armoury.ReplaceArmouryInstantiateWeapon(running);
    }
};

class CheckArmouryQuantityWeaponreactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit CheckArmouryQuantityWeaponreactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ArmouryCurentQuantityWeapon())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isArmoury(); }

    // The rack can go past its maximum: with room for 5 and 4 on it, a box makes 6. Hence the test
    // for at least the maximum and not for equality.
    void React(GameEntity& armoury) override {
        armoury.ReplaceArmouryFullWeapon(armoury.armouryCurentQuantityWeapon().value >=
                                         armoury.armouryMaxQuantityWeapon().value);
    }
};

class ReClaimWeaponReactiveSystem final : public ArmouryRequestSystem {
public:
    explicit ReClaimWeaponReactiveSystem(GameContext& game)
        : ArmouryRequestSystem(game, GameMatcher::ReclaimWeapon()) {}

private:
    // Only the unclaimed count rises, as a weapon that was claimed but not picked up is still
    // counted on the rack.
    void Apply(GameEntity& armoury) const override { AddUnclaimedWeapons(armoury, 1); }
};

/// Sends a new soldier for a weapon if one is unclaimed, and otherwise straight to his wait point.
class ClaimWeaponReactiveSystem final : public ReactiveSystem<GameEntity> {
public:
    explicit ClaimWeaponReactiveSystem(GameContext& game)
        : ReactiveSystem(game, Added(GameMatcher::ClaimWeapon())),
          _game(game),
          _armouries(game.GetGroup(GameMatcher::Armoury())) {}

private:
    void React(GameEntity& claim) override {
        // The claim names its soldier by hash code, so the lookup may find nobody; the claim is
        // destroyed in that case too.
        GameEntity* bot = _game.GetEntityWithHashCode(claim.claimWeapon().value);
        if (bot && bot->isBot() && (bot->isWarrior() || bot->isArcher())) {
            for (GameEntity& armoury : _armouries) Answer(*bot, armoury);
        }
        claim.Destroy();
    }

    // The weapon is reserved at the claim, not at the pickup. With one unclaimed and two soldiers
    // asking, the first lowers the count to 0 and the second is sent to his wait point, although
    // the rack still holds the weapon.
    static void Answer(GameEntity& bot, GameEntity& armoury) {
        if (armoury.armouryCurentQuantityAvailableWeapon().value < 1) {
            bot.requestSetMoveStateGoToWaitPoint(true);
            return;
        }
        AddUnclaimedWeapons(armoury, -1);
        bot.requestSetMoveStateGoForWeapon(true);
    }

    GameContext& _game;
    GameGroup& _armouries;
};

class PickupWeaponReactiveSystem final : public ArmouryRequestSystem {
public:
    explicit PickupWeaponReactiveSystem(GameContext& game) : ArmouryRequestSystem(game, GameMatcher::PickupWeapon()) {}

private:
    // A soldier may arrive just after the end of a level has emptied the rack.
    void Apply(GameEntity& armoury) const override {
        // The unclaimed count is left alone, as it already fell at the claim.
        if (armoury.armouryCurentQuantityWeapon().value > 0) AddWeapons(armoury, -1);
    }
};

}  // namespace

// The order decides how fast a change gets through: the emptiness of the stock is worked out
// before the forge's switch, the fullness of the rack after it, so that fullness reaches the
// switch on the next run.
ArmourySystems::ArmourySystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<ArmouryPointLockShowReactSystem>(game);
    Add<PlayerInsideArmouryReactiveSystem>(game);
    Add<PlayerInsidePurchasedArmouryReactiveSystem>(game);
    Add<CheckArmouryCurrentCurrencyReactiveSystem>(game);
    Add<FullResourceInArmouryReactiveSystems>(game);
    Add<RemoveSilverGoFromWaitPositionReactiveSystem>(game);
    Add<AddWeaponBoxToArmouryReactiveSystem>(game);
    Add<ArmouryFacrotyOnOffREactiveSystem>(game);
    Add<CheckArmouryQuantityWeaponreactiveSystem>(game);
    Add<ReClaimWeaponReactiveSystem>(game);
    Add<ClaimWeaponReactiveSystem>(game);
    Add<PickupWeaponReactiveSystem>(game);
}
