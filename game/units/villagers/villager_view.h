#pragma once

#include "engine/animation/animator.h"
#include "game/core/prelude.h"

/// The figure inside a cage. No entity is bound to it; its two operations are there for the events of its clips.
class VillagerView final : public MonoBehAdvGame, public IPositionListener {
public:
    static constexpr std::string_view kJumpState = "VillagerJump";
    static constexpr std::string_view kBowDownState = "VillagerBowDown";

    void Describe(Fields& fields) override;
    void OnPosition(GameEntity& /*entity*/, Vector3 value) override { Object().SetPosition(value); }

    const Animator& Animation() const { return *_animator; }
    void VillagerJump() const;
    void VillagerBowDown() const;

private:
    Ref<Animator> _animator;
};
