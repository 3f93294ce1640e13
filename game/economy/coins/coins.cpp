/*
 * The coin systems share these lookups and small edits: matchers and groups that find coins by
 * metal, by place on the back or by pile, the counts of what the player owns, and the steps that
 * lay a coin out. The counts live on the user data entity, apart from the coin entities, so a
 * system that moves a coin into or out of the hero's hands also calls ChangeOwned.
 */
#include "game/economy/coins/coins.h"

#include "game/economy/coins/money_view.h"

namespace Coins {
namespace {

int ComponentOf(Metal metal) {
    return metal == Metal::Gold ? GameComponentsLookup::Gold : GameComponentsLookup::Silver;
}

}  // namespace

Metal MetalOf(const GameEntity& coin) {
    // An entity with neither flag counts as silver.
    return coin.isGold() ? Metal::Gold : Metal::Silver;
}

Matcher<GameEntity> Of(Metal metal) {
    return GameMatcher::AllOf(GameMatcher::Money(), ComponentOf(metal));
}

Matcher<GameEntity> OffSidePiles(Matcher<GameEntity> matcher, PileMark except) {
    for (const PileMark mark : kSidePileMarks) {
        // The default of -1 equals none of the marks, so all four are shut out; passing
        // FourthMoney shuts out the other three.
        if (mark != except) matcher = matcher.NoneOf(mark);
    }
    return matcher;
}

GameGroup& OnBack(GameContext& game, Metal metal) {
    return game.GetGroup(Of(metal).AllOf(GameMatcher::StackedMoney()));
}

GameGroup& BackStacks(GameContext& game, Metal metal) {
    return game.GetGroup(GameMatcher::AllOf(GameMatcher::Stack(), ComponentOf(metal)));
}

GameGroup& Piles(GameContext& game, PileMark mark) {
    return game.GetGroup(GameMatcher::AllOf(GameMatcher::Stack(), GameMatcher::Count(), mark));
}

void Unmark(GameEntity& entity, PileMark mark) {
    if (entity.HasComponent(mark)) entity.RemoveComponent(mark);
}

int Owned(const GameContext& game, Metal metal) {
    const GameEntity& user = *game.userDataEntity();
    return metal == Metal::Gold ? user.userDataGold().value : user.userDataSilver().value;
}

void ChangeOwned(const GameContext& game, Metal metal, int change) {
    GameEntity& user = *game.userDataEntity();
    const int count = Owned(game, metal) + change;
    metal == Metal::Gold ? user.ReplaceUserDataGold(count) : user.ReplaceUserDataSilver(count);
}

SceneObject& Ground() {
    return *InstanceHeap::ParentInside("-money");
}

void MoveUnder(const GameEntity& coin, SceneObject& parent) {
    coin.moneyView().value->MoveUnder(parent);
}

void Place(GameEntity& coin, int index, float height) {
    // The pose is relative to the parent, so the coin belongs under its pile before the view
    // applies it.
    coin.ReplaceLocalPosition({0, height, 0});
    coin.ReplaceLocalRotation(Quaternion::Euler(0, 90, 0));
    coin.ReplaceIndex(index);
}

Vector3 RandomDirection() {
    // Normalizing pushes a point inside the ball out to its surface.
    return Random().InsideUnitSphere().Normalized();
}

}  // namespace Coins
