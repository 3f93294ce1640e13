/*
 * Describes an offer as data and gives the rules one base to work on it. An offer holds a function
 * that makes its button's matcher, and pairs of pointers to flag accessors, so shared rules can
 * read and set its state without knowing which reward it is. Rule picks the context for its entity
 * type, refers to the config, and finds groups and buttons. The state itself lives in the
 * entities; the offers are constants.
 */
#pragma once

// What the rules of all six offers share: where each keeps its state, and how to reach its button.

#include <stdexcept>

#include "game/ads/rewards/reward_config.h"
#include "game/core/prelude.h"

namespace Offers {

/// One flag of a game entity, so that a rule can be written once for several.
struct Flag {
    // Getter and setter share a name in GameEntity. The types of these two pointers choose the
    // overload, which is why the same address can be given twice below.
    bool (GameEntity::*get)() const;
    void (GameEntity::*set)(bool);

    bool IsOn(const GameEntity& entity) const { return (entity.*get)(); }
    void Set(GameEntity& entity, bool value) const { (entity.*set)(value); }
};

/// A reward that is offered for a limited time. The flags are on its group's entity.
struct Offer {
    Matcher<UiEntity> (*element)();
    Flag shown;
    Flag used;
    Flag clicked;
};

// Being inline, each offer is one object for the whole program, so a rule may recognise it by
// address, as &offer == &kLauncher does. A copy would fail that test.
inline constexpr Offer kLauncher{&UiMatcher::UITNTMechanic,
                                 {&GameEntity::isShowTNTRewardOffer, &GameEntity::isShowTNTRewardOffer},
                                 {&GameEntity::isUsedRewardTNT, &GameEntity::isUsedRewardTNT},
                                 {&GameEntity::isClickOnTNTReward, &GameEntity::isClickOnTNTReward}};
inline constexpr Offer kFlight{&UiMatcher::UIFlyMechanic,
                               {&GameEntity::isShowElitraRewardOffer, &GameEntity::isShowElitraRewardOffer},
                               {&GameEntity::isUsedRewardElitra, &GameEntity::isUsedRewardElitra},
                               {&GameEntity::isClickOnElitraReward, &GameEntity::isClickOnElitraReward}};
inline constexpr Offer kDragon{&UiMatcher::UIDragonMechanic,
                               {&GameEntity::isShowRewardDragonOffer, &GameEntity::isShowRewardDragonOffer},
                               {&GameEntity::isUsedRewardDragon, &GameEntity::isUsedRewardDragon},
                               {&GameEntity::isClickOnDragonReward, &GameEntity::isClickOnDragonReward}};
inline constexpr Offer kAura{&UiMatcher::UIAuraBuff,
                             {&GameEntity::isShowRewardAuraOffer, &GameEntity::isShowRewardAuraOffer},
                             {&GameEntity::isUsedRewardAura, &GameEntity::isUsedRewardAura},
                             {&GameEntity::isClickOnAuraReward, &GameEntity::isClickOnAuraReward}};
inline constexpr Offer kSword{&UiMatcher::UIMeleWeaponBuff,
                              {&GameEntity::isShowRewardMeleWeaponOffer, &GameEntity::isShowRewardMeleWeaponOffer},
                              {&GameEntity::isUsedRewardMeleWeapon, &GameEntity::isUsedRewardMeleWeapon},
                              {&GameEntity::isClickOnSwordReward, &GameEntity::isClickOnSwordReward}};

inline Matcher<GameEntity> AnyGroup() {
    return GameMatcher::AnyOf(GameMatcher::TNTAndElitraRewardGroup(), GameMatcher::BattleRewardGroup(),
                              GameMatcher::UniversalRewardGroup(), GameMatcher::NoMoveRewardGroup());
}

/// Matches the six buttons.
inline Matcher<UiEntity> AnyElement() {
    return UiMatcher::UIShowRewardElement();
}

/// The one button of a kind.
inline UiEntity& Element(UiContext& ui, const Matcher<UiEntity>& kind) {
    // The lookup is made anew at each call. A missing button throws, so callers get a reference
    // they need not test.
    UiEntity* element = ui.GetGroup(kind).GetSingleEntity();
    if (!element) throw std::runtime_error("The interface lacks one of its reward buttons");
    return *element;
}

/// A rule about offers, reacting to entities of `E`'s context.
template <class E = GameEntity>
class Rule : public ReactiveSystem<E> {
protected:
    // ContextFor has to be static, since it runs before the base is constructed, when no member
    // may be used yet. The config is kept by reference, not copied.
    Rule(Contexts& contexts, std::initializer_list<Trigger<E>> triggers)
        : ReactiveSystem<E>(ContextFor(contexts), triggers),
          _contexts(contexts),
          _config(ConfigsCatalogsManager::GetConfig<RewardConfig>()) {}
    Rule(Contexts& contexts, const Trigger<E>& trigger) : Rule(contexts, {trigger}) {}

    GameContext& game() const { return _contexts.game; }
    UiContext& ui() const { return _contexts.ui; }
    AdvContext& adv() const { return _contexts.adv; }
    const RewardConfig& config() const { return _config; }

    GameGroup& Groups() const { return game().GetGroup(AnyGroup()); }
    // The group's entity must already exist; TNTAndElitraRewardInitialize creates it in its
    // constructor.
    GameEntity& MechanicsGroup() const { return *game().tNTAndElitraRewardGroupEntity(); }
    /// Null when there is none.
    GameEntity* First(const Matcher<GameEntity>& kind) const { return game().GetGroup(kind).First(); }

    UiEntity& ElementOf(const Offer& offer) const { return Element(ui(), offer.element()); }
    void Hide(const Offer& offer) const { ElementOf(offer).ReplaceUIShowRewardElement(false); }

    // Also false when there is no player or the player has no WardenActive; each test guards the
    // next.
    bool IsHeroWarden() const {
        const GameEntity* hero = First(GameMatcher::Player());
        return hero && hero->hasWardenActive() && hero->wardenActive().value;
    }

private:
    // Entity types other than GameEntity and UiEntity get the adv context. The branches not taken
    // are discarded for each E, so the differing return types do not clash.
    static ContextOf<E>& ContextFor(Contexts& contexts) {
        if constexpr (std::is_same_v<E, GameEntity>) {
            return contexts.game;
        } else if constexpr (std::is_same_v<E, UiEntity>) {
            return contexts.ui;
        } else {
            return contexts.adv;
        }
    }

    Contexts& _contexts;
    const RewardConfig& _config;
};

}  // namespace Offers
