#include "game/ui/hud/health_bar_views.h"
#include "game/ui/hud/hud_systems.h"

namespace UI {
namespace {

// The two bars follow the same rules, each with components of its own.

struct HeroBar {
    static Matcher<UiEntity> All() {
        return UiMatcher::AllOf(UiMatcher::UIPlayerHUD(), UiMatcher::UIPlayerHUDTimeToHide());
    }
    static void Show(UiEntity& bar) {
        bar.isUIPlayerHUDShow(true);
        bar.ReplaceUIPlayerHUDTimeToHideCounter(Time::Now() + bar.uIPlayerHUDTimeToHide().value);
    }
    static void Hide(UiEntity& bar) {
        bar.isUIPlayerHUDShow(false);
        bar.isUIPlayerHUDHide(true);
        if (bar.hasUIPlayerHUDTimeToHideCounter()) bar.RemoveUIPlayerHUDTimeToHideCounter();
    }
    static bool IsAppearing(const UiEntity& bar) { return bar.isUIPlayerHUDShow(); }
    static bool IsOverdue(const UiEntity& bar) {
        return bar.hasUIPlayerHUDTimeToHideCounter() && bar.uIPlayerHUDTimeToHideCounter().value <= Time::Now();
    }
};

struct WardenBar {
    static Matcher<UiEntity> All() {
        return UiMatcher::AllOf(UiMatcher::UIWardenHUD(), UiMatcher::UIWardenHUDTimeToHide());
    }
    static void Show(UiEntity& bar) {
        bar.isUIWardenHUDShow(true);
        bar.ReplaceUIWardenHUDTimeToHideCounter(Time::Now() + bar.uIWardenHUDTimeToHide().value);
    }
    static void Hide(UiEntity& bar) {
        bar.isUIWardenHUDShow(false);
        bar.isUIWardenHUDHide(true);
        if (bar.hasUIWardenHUDTimeToHideCounter()) bar.RemoveUIWardenHUDTimeToHideCounter();
    }
    static bool IsAppearing(const UiEntity& bar) { return bar.isUIWardenHUDShow(); }
    static bool IsOverdue(const UiEntity& bar) {
        return bar.hasUIWardenHUDTimeToHideCounter() && bar.uIWardenHUDTimeToHideCounter().value <= Time::Now();
    }
};

class UIPlayerHUDInitializeSystem final : public InitializeSystem {
public:
    UIPlayerHUDInitializeSystem(GameContext& game, UiContext& ui)
        : _ui(ui), _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Transform()))) {}

    void Initialize() override {
        const Ref<UIPlayerHUD> heroBar = FindObjectOfType<UIPlayerHUD>(Search::IncludeInactive);
        if (!heroBar) return Dbg::Log("uiPlayerHUD == null");
        SetUp(*heroBar);

        const Ref<UIWardenHUD> wardenBar = FindObjectOfType<UIWardenHUD>(Search::IncludeInactive);
        if (!wardenBar) return Dbg::Log("uiWardenHUD == null");
        SetUp(*wardenBar);

        for (GameEntity& hero : _heroes) {
            hero.AddHealthListener(heroBar.Get());
            hero.AddWardenHealhListener(wardenBar.Get());
            hero.AddWardenActiveListener(wardenBar.Get());
        }
    }

private:
    void SetUp(UIPlayerHUD& view) const {
        UiEntity& bar = _ui.CreateEntity();
        view.Init(bar);
        bar.isUIPlayerHUD(true);
        bar.isUIPlayerHUDHide(true);
        bar.AddUIPlayerHUDTimeToHide(view.TimeBeforeStartHide());
        bar.AddUIPlayerHUDHideListener(&view);
        bar.AddUIPlayerHUDShowListener(&view);
    }

    void SetUp(UIWardenHUD& view) const {
        UiEntity& bar = _ui.CreateEntity();
        view.Init(bar);
        bar.isUIWardenHUD(true);
        bar.isUIWardenHUDHide(true);
        bar.AddUIWardenHUDTimeToHide(view.TimeBeforeStartHide());
        bar.AddUIWardenHUDHideListener(&view);
        bar.AddUIWardenHUDShowListener(&view);
    }

    UiContext& _ui;
    GameGroup& _heroes;
};

class UIPlayerHUDShowSystem final : public ReactiveSystem<GameEntity> {
public:
    UIPlayerHUDShowSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {Added(GameMatcher::Health()), Added(GameMatcher::WardenHealh())}),
          _heroBars(ui.GetGroup(HeroBar::All())),
          _wardenBars(ui.GetGroup(WardenBar::All())) {}

private:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }

    void React(GameEntity& hero) override {
        // The warden gets his health a frame after the hero has become him.
        if (hero.wardenActive().value && hero.hasWardenHealh() && hero.wardenHealh().value > 0) {
            for (UiEntity& bar : _wardenBars) WardenBar::Show(bar);
            return;
        }
        for (UiEntity& bar : _heroBars) {
            if (!hero.isDontShowHUDAfterLevelUp()) HeroBar::Show(bar);
            hero.isDontShowHUDAfterLevelUp(false);
        }
    }

    UiGroup& _heroBars;
    UiGroup& _wardenBars;
};

/// The base of the systems that hide the bar of the hero's present form. The other bar is left as it is.
class HideBarSystem : public ExecuteSystem {
protected:
    using Condition = bool (*)(const UiEntity&);

    HideBarSystem(GameContext& game, UiContext& ui)
        : _heroes(game.GetGroup(GameMatcher::Player())),
          _heroBars(ui.GetGroup(HeroBar::All())),
          _wardenBars(ui.GetGroup(WardenBar::All())) {}

    void HideIf(Condition ofHeroBar, Condition ofWardenBar) const {
        for (const GameEntity& hero : _heroes) {
            if (hero.wardenActive().value) {
                HideIf<WardenBar>(_wardenBars, ofWardenBar);
            } else {
                HideIf<HeroBar>(_heroBars, ofHeroBar);
            }
        }
    }

private:
    template <class Bar>
    static void HideIf(const UiGroup& bars, Condition condition) {
        for (UiEntity& bar : bars) {
            if (condition(bar)) Bar::Hide(bar);
        }
    }

    GameGroup& _heroes;
    UiGroup& _heroBars;
    UiGroup& _wardenBars;
};

class UIPlayerHUDHideSystem final : public HideBarSystem {
public:
    UIPlayerHUDHideSystem(GameContext& game, UiContext& ui) : HideBarSystem(game, ui) {}

    void Execute() override { HideIf(HeroBar::IsOverdue, WardenBar::IsOverdue); }
};

/// No bar comes up while the player cannot steer.
class UIPlayerHUDHideIfJoyStickOffSystem final : public HideBarSystem {
public:
    UIPlayerHUDHideIfJoyStickOffSystem(GameContext& game, UiContext& ui)
        : HideBarSystem(game, ui),
          _joysticks(game.GetGroup(GameMatcher::AllOf(GameMatcher::Joystick(), GameMatcher::JoystickActive()))) {}

    void Execute() override {
        for (const GameEntity& joystick : _joysticks) {
            if (!joystick.joystickActive().value) HideIf(HeroBar::IsAppearing, WardenBar::IsAppearing);
        }
    }

private:
    GameGroup& _joysticks;
};

}  // namespace

UIPlayerHUDSystems::UIPlayerHUDSystems(GameContext& game, UiContext& ui) {
    Add<UIPlayerHUDInitializeSystem>(game, ui);
    Add<UIPlayerHUDShowSystem>(game, ui);
    Add<UIPlayerHUDHideSystem>(game, ui);
    Add<UIPlayerHUDHideIfJoyStickOffSystem>(game, ui);
}

}  // namespace UI
