#pragma once

#include "engine/render/material.h"
#include "engine/tween/ease.h"
#include "game/core/configs/config.h"

namespace Engine {
class ParticleEffect;
}

class Arrow;
class Bot;
class BotDragon;
class BotIronGolem;
class ChestMoneyPackView;
class Fireball;
class Flask;
class GhastSpit;
class MoneyView;

/// The main tuning values, and the templates of what the rules spawn. Times are in seconds.
class GameConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "GameConfig";
    static constexpr std::string_view PlayerDataKey = "playerData";
    /// The identifiers of the material properties "_buffColorIntensity" and "_hitColorIntensity".
    static constexpr int BuffColorIntensity = Material::kBuffColorIntensity;
    static constexpr int HitColorIntensity = Material::kHitColorIntensity;

    void Describe(Fields& fields) override;

    // Coins and chests.
    int StarterMoneyStackAmount() const { return starterMoneyStackAmount; }
    const Template<MoneyView>& GoldMoneyPrefab() const { return goldMoneyPrefab; }
    const Template<MoneyView>& SilverMoneyPrefab() const { return silverMoneyPrefab; }
    const Template<ChestMoneyPackView>& ChestPackPrefab() const { return chestPackPrefab; }
    /// The thickness of a coin in a stack.
    float MoneyHeight() const { return moneyHeight; }
    /// The gap between the silver and the gold of a stack.
    float RangeBetweenStacks() const { return rangeBetweenStacks; }
    float BezierHandleToUIWidthRatio() const { return bezierHandleToUIWidthRatio; }
    float BezierHandleToUIHeightRatio() const { return bezierHandleToUIHeightRatio; }
    int secondMoneyStackAmount = 10;
    int thirdMoneyStackAmount = 10;
    int fourthMoneyStackAmount = 10;
    int fifthMoneyStackAmount = 10;
    bool DontSpawnAdditionalStacks = false;
    float TimerForChestSpawn = 15.0f;
    int chestSilverCount = 10;
    int chestGoldCount = 10;
    int EnderanGoldDrop = 5;
    /// From this share of missing gold on, in 0..100, chests hold gold too.
    float percentOfLoosedGold = 0.0f;

    // Units and projectiles.
    /// The first of `bots` whose view is of exactly that class, named as in content ("BotWarrior"), or an empty one.
    Template<Bot> GetUnit(std::string_view type) const;
    const Template<Arrow>& ArrowPrefab() const { return arrowPrefab; }
    Template<BotIronGolem> GolemPrefab;
    Template<Flask> FlaskPrefab;
    Template<Fireball> FireballPrefab;
    Template<GhastSpit> GhastSpitPrefab;
    std::vector<Template<Bot>> bots;
    bool spawnSecondBot = false;
    /// How far a hit throws a unit back.
    float strongPush = 0.0f;
    float mediumPush = 0.0f;
    float easyPush = 0.0f;
    Ease pushEase = Ease::OutQuad;

    // What the buffs add to the hero's pickup radius, aura radius and damage.
    float buffMagnet = 0.0f;
    float buffAura = 0.0f;
    int buffMeleWeapon = 0;

    // Special mechanics.
    float TimerForDragonDespawn() const { return timerForDragonDespawn; }
    Template<BotDragon> DragonPrefab;
    /// From the hero.
    Vector3 DragonSpawnPosition;
    int _launchTimerSec = 0;
    float _explosionDistance = 0.0f;
    int elytraTimerSec = 0;
    /// The blast of a bomb dropped in flight.
    Template<ParticleEffect> vfxExplosion;
    int levelforActiveWarden = 0;
    float wardenAttackDuration = 0.0f;
    float wardenAttackRange = 0.0f;
    float wardenAttackRecharge = 0.0f;
    int wardenDamage = 0;
    int wardenHealthMultiplay = 0;
    float wardenMovmentSpeed = 0.0f;

    /// Of cursed ground, by degree from 1.
    std::array<Asset<Material>, 2> GroundBlocksMaterials;

    // Transitions.
    float speedMoveCameraToBase = 0.0f;
    /// From the camera's return to the base until the next stage begins.
    float timeDeactivateAllBuldings = 0.0f;
    /// How long the loading screen shows.
    float screenTimeDuration = 0.0f;

private:
    void DescribeCoins(Fields& fields);
    void DescribeUnits(Fields& fields);
    void DescribeMechanics(Fields& fields);

    int starterMoneyStackAmount = 10;
    Template<MoneyView> goldMoneyPrefab;
    Template<MoneyView> silverMoneyPrefab;
    Template<ChestMoneyPackView> chestPackPrefab;
    float moneyHeight = 0.1f;
    float rangeBetweenStacks = 0.1f;
    float bezierHandleToUIWidthRatio = 0.5f;
    float bezierHandleToUIHeightRatio = 1.5f;
    Template<Arrow> arrowPrefab;
    float timerForDragonDespawn = 5.0f;
};
