// The two columns of reward buttons, and the three buttons of each.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/screen.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ads/buttons/reward_element_view.h"
#include "game/ads/rewards/offers.h"
#include "game/core/queries.h"
#include "game/ui/kept_in_sight.h"
#include "game/ui/ui_element.h"
#include "game/units/unit_queries.h"

namespace {

const RewardConfig& Timing() {
    return ConfigsCatalogsManager::GetConfig<RewardConfig>();
}

bool IsBattleOn(GameContext& game) {
    return Units::HasEnemies(*game.currentGameEntity()) && game.currentGameEntity()->isCombatMode();
}

// --- The buttons ---

/// The reward group on the game's side that hears a button's taps.
using GroupOf = GameEntity* (GameContext::*)() const;

/// What tells a button that an advertisement buys from the others.
struct BoughtOffer {
    /// Written to the log at every tap, whether the offer is taken or not.
    std::string_view tapLine;
    /// Names the reward in reports.
    std::string_view placement;
    /// The seconds that a full `offerFill` stands for. None where the button has no `offerFill`.
    std::optional<float RewardConfig::*> offerTime;
    /// Marks the button's entity, by which the systems find it.
    void (UiEntity::*mark)(bool);
    GroupOf group;
    Offers::Flag clicked;
    /// Whether the offer can only be taken in a battle.
    bool inBattleOnly;
};

/// A button whose offer an advertisement buys: a buff's, or the dragon's. `Base` says how it shows.
template <class Base, const BoughtOffer& offer>
class BoughtOfferButton final : public Base {
public:
    void Describe(Fields& fields) override {
        Base::Describe(fields);
        if (offer.offerTime) fields.Add("offerFill", this->offerFill).Required();
    }

    void Init(UiEntity& entity) override {
        Base::Init(entity);
        (entity.*offer.mark)(true);
        this->Bind(entity, std::string(offer.placement), offer.offerTime ? Timing().*offer.offerTime.value() : 0);
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log(offer.tapLine);
        if (offer.inBattleOnly && !IsBattleOn(SharedGame())) return;
        if (!this->CanBeTaken()) return;
        offer.clicked.Set(*(SharedGame().*offer.group)(), true);
        this->ReportAdvertisement();
    }
};

/// What tells the button of a mechanic that recharges from the other. Both are heard by the mechanics' group.
struct MechanicOffer {
    /// Written to the log at every tap, whether it counts or not.
    std::string_view tapLine;
    /// Names the reward in reports.
    std::string_view placement;
    /// Marks the button's entity, by which the systems find it.
    void (UiEntity::*mark)(bool);
    /// Whether the mechanic is charged, and so free.
    Offers::Flag charged;
    Offers::Flag clicked;
};

template <const MechanicOffer& offer>
class MechanicButton final : public MechanicElementView {
public:
    void Init(UiEntity& entity) override {
        MechanicElementView::Init(entity);
        (entity.*offer.mark)(true);
        Bind(entity, std::string(offer.placement));
    }

    void OnPointerClick(const PointerEvent& /*event*/) override {
        Dbg::Log(offer.tapLine);
        GameEntity& group = *SharedGame().tNTAndElitraRewardGroupEntity();
        if (Accept(offer.charged.IsOn(group))) offer.clicked.Set(group, true);
    }
};

// The buffs, on the right.

constexpr BoughtOffer kAura{
    .tapLine = "isClickOnAuraReward = true;",
    .placement = "aura_reward",
    .offerTime = &RewardConfig::BattleOfferTime,
    .mark = &UiEntity::isUIAuraBuff,
    .group = &GameContext::battleRewardGroupEntity,
    .clicked = Offers::kAura.clicked,
    .inBattleOnly = true,
};
using UIPlayerBonusAura = BoughtOfferButton<BuffElementView, kAura>;

constexpr BoughtOffer kBigSword{
    .tapLine = "isClickOnSwordReward = true;",
    .placement = "rainbow_sword_reward",
    .offerTime = &RewardConfig::UniversalOfferTime,
    .mark = &UiEntity::isUIMeleWeaponBuff,
    .group = &GameContext::universalRewardGroupEntity,
    .clicked = Offers::kSword.clicked,
    .inBattleOnly = false,
};
using UIPlayerBonusBigSword = BoughtOfferButton<BuffElementView, kBigSword>;

/// Its offer does not run out.
constexpr BoughtOffer kMagnet{
    .tapLine = "isClickOnMagnetReward = true;",
    .placement = "magnet_reward",
    .offerTime = std::nullopt,
    .mark = &UiEntity::isUIMaghetBuff,
    .group = &GameContext::noMoveRewardGroupEntity,
    .clicked = {&GameEntity::isClickOnMagnetReward, &GameEntity::isClickOnMagnetReward},
    .inBattleOnly = false,
};
using UIPlayerBonusMagnet = BoughtOfferButton<BuffElementView, kMagnet>;

// The mechanics, on the left.

constexpr BoughtOffer kDragon{
    .tapLine = "isClickOnDragonReward = true;",
    .placement = "dragon_reward",
    .offerTime = &RewardConfig::BattleOfferTime,
    .mark = &UiEntity::isUIDragonMechanic,
    .group = &GameContext::battleRewardGroupEntity,
    .clicked = Offers::kDragon.clicked,
    .inBattleOnly = true,
};
using UIDragonMechanic = BoughtOfferButton<BoughtMechanicElementView, kDragon>;

constexpr MechanicOffer kFlight{
    .tapLine = "isClickOnElitraReward = true;",
    .placement = "elytra_reward",
    .mark = &UiEntity::isUIFlyMechanic,
    .charged = {&GameEntity::isRewardElitraReady, &GameEntity::isRewardElitraReady},
    .clicked = Offers::kFlight.clicked,
};
using UIFlyMechanic = MechanicButton<kFlight>;

constexpr MechanicOffer kTNT{
    .tapLine = "isClickOnTNTReward = true;",
    .placement = "tnt_reward",
    .mark = &UiEntity::isUITNTMechanic,
    .charged = {&GameEntity::isRewardTNTReady, &GameEntity::isRewardTNTReady},
    .clicked = Offers::kLauncher.clicked,
};
using UITNTMechanic = MechanicButton<kTNT>;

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

    /// After the camera has moved, so that the buttons on the screen yield to what the frame shows. A button off the
    /// screen costs nothing and keeps its look until it comes back.
    void LateUpdate() override {
        const Rect screen = Rect::At({0, 0}, Service<Screen>().Size());
        for (RewardElementView* element : _elements) {
            const Rect button = element->ScreenRect();
            if (Overlap(button, screen)) element->Yield(Service<KeptInSight>().Under(button));
        }
    }

protected:
    void Bind(UiEntity& entity, ScreenSide side, std::initializer_list<RewardElementView*> elements) {
        _side = side;
        _elements.assign(elements.begin(), elements.end());
        entity.ReplaceUIHideGrid(false);
        entity.AddUIHideGridListener(this);
        for (RewardElementView* element : elements) element->Init(Contexts::sharedInstance().ui.CreateEntity());
    }

private:
    ScreenSide _side = ScreenSide::Left;
    std::vector<RewardElementView*> _elements;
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
