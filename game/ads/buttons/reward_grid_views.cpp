// The two columns of reward buttons, and the three buttons of each.

#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/buttons/reward_element_view.h"
#include "game/ads/rewards/offers.h"
#include "game/core/queries.h"
#include "game/ui/ui_element.h"
#include "game/units/unit_queries.h"

namespace {

const RewardConfig& Timing() {
    return ConfigsCatalogsManager::GetConfig<RewardConfig>();
}

bool IsBattleOn(GameContext& game) {
    return Units::HasEnemies(*game.currentGameEntity()) && game.currentGameEntity()->isCombatMode();
}

// --- The buffs, on the right ---

class UIPlayerBonusAura final : public BuffElementView {
public:
    void Describe(Fields& fields) override {
        BuffElementView::Describe(fields);
        fields.Add("offerFill", offerFill).Required();
    }

    void Init(UiEntity& entity) override {
        BuffElementView::Init(entity);
        entity.isUIAuraBuff(true);
        Bind(entity, "aura_reward", Timing().BattleOfferTime);
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnAuraReward = true;");
        if (!IsBattleOn(SharedGame()) || !CanBeTaken()) return;
        SharedGame().battleRewardGroupEntity()->isClickOnAuraReward(true);
        ReportAdvertisement();
    }
};

class UIPlayerBonusBigSword final : public BuffElementView {
public:
    void Describe(Fields& fields) override {
        BuffElementView::Describe(fields);
        fields.Add("offerFill", offerFill).Required();
    }

    void Init(UiEntity& entity) override {
        BuffElementView::Init(entity);
        entity.isUIMeleWeaponBuff(true);
        Bind(entity, "rainbow_sword_reward", Timing().UniversalOfferTime);
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnSwordReward = true;");
        if (!CanBeTaken()) return;
        SharedGame().universalRewardGroupEntity()->isClickOnSwordReward(true);
        ReportAdvertisement();
    }
};

class UIPlayerBonusMagnet final : public BuffElementView {
public:
    void Init(UiEntity& entity) override {
        BuffElementView::Init(entity);
        entity.isUIMaghetBuff(true);
        Bind(entity, "magnet_reward", 0);
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnMagnetReward = true;");
        if (!CanBeTaken()) return;
        SharedGame().noMoveRewardGroupEntity()->isClickOnMagnetReward(true);
        ReportAdvertisement();
    }
};

// --- The mechanics, on the left ---

class UIDragonMechanic final : public RewardElementView {
public:
    void Describe(Fields& fields) override {
        RewardElementView::Describe(fields);
        fields.Add("offerFill", offerFill).Required();
    }

    void Init(UiEntity& entity) override {
        RewardElementView::Init(entity);
        entity.isUIDragonMechanic(true);
        Bind(entity, ScreenSide::Left, "dragon_reward", Timing().BattleOfferTime);
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnDragonReward = true;");
        if (!IsBattleOn(SharedGame()) || !IsPlaying(SharedGame()) || !IsAdvertisementReady()) return;
        SharedGame().battleRewardGroupEntity()->isClickOnDragonReward(true);
        ReportAdvertisement();
    }
};

class UIFlyMechanic final : public MechanicElementView {
public:
    void Init(UiEntity& entity) override {
        MechanicElementView::Init(entity);
        entity.isUIFlyMechanic(true);
        Bind(entity, "elytra_reward");
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnElitraReward = true;");
        GameEntity& group = *SharedGame().tNTAndElitraRewardGroupEntity();
        if (Accept(group.isRewardElitraReady())) group.isClickOnElitraReward(true);
    }
};

class UITNTMechanic final : public MechanicElementView {
public:
    void Init(UiEntity& entity) override {
        MechanicElementView::Init(entity);
        entity.isUITNTMechanic(true);
        Bind(entity, "tnt_reward");
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log("isClickOnTNTReward = true;");
        GameEntity& group = *SharedGame().tNTAndElitraRewardGroupEntity();
        if (Accept(group.isRewardTNTReady())) group.isClickOnTNTReward(true);
    }
};

// --- The columns ---

/// Slides off its edge of the screen, with all its buttons, while the player cannot use them.
class RewardGridView : public UIElement, public IUIHideGridListener {
public:
    void OnUIHideGrid(UiEntity& /*entity*/, bool value) override {
        if (!value) {
            moveGridTween.PlayBackwards();
            return;
        }
        if (!moveGridTween) {
            const float way = Object().Get<GridLayout>().CellSize().x + kRewardButtonMargin;
            moveGridTween = Tweens::AnchoredMoveX(Object().Get<RectTransform>(),
                                                  _side == ScreenSide::Right ? way : -way, kRewardSlideSeconds)
                                .Eased(Ease::Linear)
                                .Kept();
        }
        moveGridTween.PlayForward();
    }

protected:
    void Bind(UiEntity& entity, ScreenSide side, std::initializer_list<RewardElementView*> elements) {
        _side = side;
        entity.ReplaceUIHideGrid(false);
        entity.AddUIHideGridListener(this);
        for (RewardElementView* element : elements) element->Init(Contexts::sharedInstance().ui.CreateEntity());
    }

private:
    ScreenSide _side = ScreenSide::Left;
    Tween moveGridTween;
};

class UIBonusGridView final : public RewardGridView {
public:
    void Describe(Fields& fields) override {
        RewardGridView::Describe(fields);
        fields.Add("uIPlayerBonusAura", uIPlayerBonusAura).Required();
        fields.Add("uIPlayerBonusMagnet", uIPlayerBonusMagnet).Required();
        fields.Add("uIPlayerBonusBigSword", uIPlayerBonusBigSword).Required();
    }

    void Init(UiEntity& entity) override {
        RewardGridView::Init(entity);
        entity.isUIBonusGrid(true);
        Bind(entity, ScreenSide::Right,
             {uIPlayerBonusAura.Get(), uIPlayerBonusMagnet.Get(), uIPlayerBonusBigSword.Get()});
    }

private:
    Ref<UIPlayerBonusAura> uIPlayerBonusAura;
    Ref<UIPlayerBonusMagnet> uIPlayerBonusMagnet;
    Ref<UIPlayerBonusBigSword> uIPlayerBonusBigSword;
};

class UIGridMechanicView final : public RewardGridView {
public:
    void Describe(Fields& fields) override {
        RewardGridView::Describe(fields);
        fields.Add("uIFlyMechanic", uIFlyMechanic).Required();
        fields.Add("uIDragonMechanic", uIDragonMechanic).Required();
        fields.Add("uITNTMechanic", uITNTMechanic).Required();
    }

    void Init(UiEntity& entity) override {
        RewardGridView::Init(entity);
        entity.isUIMechanicsGrid(true);
        Bind(entity, ScreenSide::Left, {uIFlyMechanic.Get(), uIDragonMechanic.Get(), uITNTMechanic.Get()});
    }

private:
    Ref<UIFlyMechanic> uIFlyMechanic;
    Ref<UIDragonMechanic> uIDragonMechanic;
    Ref<UITNTMechanic> uITNTMechanic;
};

const RegisterBehaviour<UIPlayerBonusAura> kUIPlayerBonusAura("UIPlayerBonusAura");
const RegisterBehaviour<UIPlayerBonusBigSword> kUIPlayerBonusBigSword("UIPlayerBonusBigSword");
const RegisterBehaviour<UIPlayerBonusMagnet> kUIPlayerBonusMagnet("UIPlayerBonusMagnet");
const RegisterBehaviour<UIDragonMechanic> kUIDragonMechanic("UIDragonMechanic");
const RegisterBehaviour<UIFlyMechanic> kUIFlyMechanic("UIFlyMechanic");
const RegisterBehaviour<UITNTMechanic> kUITNTMechanic("UITNTMechanic");
const RegisterBehaviour<UIBonusGridView> kUIBonusGridView("UIBonusGridView");
const RegisterBehaviour<UIGridMechanicView> kUIGridMechanicView("UIGridMechanicView");

}  // namespace
