/*
 * Raises the health bar of the hero or the warden when health changes, and takes it down when its
 * time is over or the joystick is off. The show and hide systems do not call the views: they set
 * flags and a deadline on a UI entity, which the views listen to. Initialization makes one such
 * entity for each bar, and until then the groups that the other systems walk gain no bars from
 * here. The same templates serve both bars through tables of member pointers.
 */
#include "game/ui/hud/health_bar_views.h"
#include "game/ui/hud/hud_systems.h"

namespace UI {
namespace {

// The hero's bar and the warden's follow the same rules, each with components of its own, which a table names.

template <class View>
struct BarComponents {
    Matcher<UiEntity> (*isBar)();
    Matcher<UiEntity> (*hasTimeToHide)();
    void (UiEntity::*mark)(bool);
    // Shares its name with `show` in the entity class; the pointer's type picks the getter here
    // and the setter there.
    bool (UiEntity::*isShowing)() const;
    void (UiEntity::*show)(bool);
    void (UiEntity::*hide)(bool);
    void (UiEntity::*addTimeToHide)(float);
    float (*timeToHide)(const UiEntity& bar);
    bool (UiEntity::*hasHideAt)() const;
    // A moment on the clock of `Time::Now()`, not a length of time as `timeToHide` is.
    float (*hideAt)(const UiEntity& bar);
    void (UiEntity::*replaceHideAt)(float);
    void (UiEntity::*removeHideAt)();
    void (*listen)(UiEntity& bar, View& view);
};

constexpr BarComponents<UIPlayerHUD> kHeroBar{
    .isBar = &UiMatcher::UIPlayerHUD,
    .hasTimeToHide = &UiMatcher::UIPlayerHUDTimeToHide,
    .mark = &UiEntity::isUIPlayerHUD,
    .isShowing = &UiEntity::isUIPlayerHUDShow,
    .show = &UiEntity::isUIPlayerHUDShow,
    .hide = &UiEntity::isUIPlayerHUDHide,
    .addTimeToHide = &UiEntity::AddUIPlayerHUDTimeToHide,
    .timeToHide = [](const UiEntity& bar) { return bar.uIPlayerHUDTimeToHide().value; },
    .hasHideAt = &UiEntity::hasUIPlayerHUDTimeToHideCounter,
    .hideAt = [](const UiEntity& bar) { return bar.uIPlayerHUDTimeToHideCounter().value; },
    .replaceHideAt = &UiEntity::ReplaceUIPlayerHUDTimeToHideCounter,
    .removeHideAt = &UiEntity::RemoveUIPlayerHUDTimeToHideCounter,
    .listen =
        [](UiEntity& bar, UIPlayerHUD& view) {
            bar.AddUIPlayerHUDHideListener(&view);
            bar.AddUIPlayerHUDShowListener(&view);
        },
};

constexpr BarComponents<UIWardenHUD> kWardenBar{
    .isBar = &UiMatcher::UIWardenHUD,
    .hasTimeToHide = &UiMatcher::UIWardenHUDTimeToHide,
    .mark = &UiEntity::isUIWardenHUD,
    .isShowing = &UiEntity::isUIWardenHUDShow,
    .show = &UiEntity::isUIWardenHUDShow,
    .hide = &UiEntity::isUIWardenHUDHide,
    .addTimeToHide = &UiEntity::AddUIWardenHUDTimeToHide,
    .timeToHide = [](const UiEntity& bar) { return bar.uIWardenHUDTimeToHide().value; },
    .hasHideAt = &UiEntity::hasUIWardenHUDTimeToHideCounter,
    .hideAt = [](const UiEntity& bar) { return bar.uIWardenHUDTimeToHideCounter().value; },
    .replaceHideAt = &UiEntity::ReplaceUIWardenHUDTimeToHideCounter,
    .removeHideAt = &UiEntity::RemoveUIWardenHUDTimeToHideCounter,
    .listen =
        [](UiEntity& bar, UIWardenHUD& view) {
            bar.AddUIWardenHUDHideListener(&view);
            bar.AddUIWardenHUDShowListener(&view);
        },
};

/// The bars that a system walks.
template <class View>
Matcher<UiEntity> All(const BarComponents<View>& bar) {
    // `Show` reads the time in sight without testing for it, so an entity that lacks it must stay
    // out of the group.
    return UiMatcher::AllOf(bar.isBar(), bar.hasTimeToHide());
}

/// A bar starts hidden, and stays in sight for its view's time after each change.
template <class View>
void SetUp(UiContext& ui, View& view, const BarComponents<View>& parts) {
    UiEntity& bar = ui.CreateEntity();
    // Fetches the `CanvasGroup` that the fades work on, so it has to run before the view can hear
    // of a show or hide.
    view.Init(bar);
    (bar.*parts.mark)(true);
    (bar.*parts.hide)(true);
    (bar.*parts.addTimeToHide)(view.TimeBeforeStartHide());
    parts.listen(bar, view);
}

// Sets a new deadline even if the bar is already up, so the time counts from the latest change:
// with 2 seconds in sight, changes at 10.0 and 11.5 put the deadline at 12.0 and then at 13.5.
template <class View>
void Show(UiEntity& bar, const BarComponents<View>& parts) {
    (bar.*parts.show)(true);
    (bar.*parts.replaceHideAt)(Time::Now() + parts.timeToHide(bar));
}

// Takes the deadline away along with the show flag; otherwise `IsOverdue` would hold in every
// later frame and the bar would be hidden again and again.
template <class View>
void Hide(UiEntity& bar, const BarComponents<View>& parts) {
    (bar.*parts.show)(false);
    (bar.*parts.hide)(true);
    if ((bar.*parts.hasHideAt)()) (bar.*parts.removeHideAt)();
}

/// Whether it is coming into sight in this frame.
template <class View>
bool IsAppearing(const UiEntity& bar, const BarComponents<View>& parts) {
    return (bar.*parts.isShowing)();
}

/// Whether its time in sight is over.
template <class View>
bool IsOverdue(const UiEntity& bar, const BarComponents<View>& parts) {
    // The first test guards the read of a component that `Hide` removes. A deadline equal to the
    // present moment counts as over, so a bar with 0 seconds in sight is overdue as soon as it is
    // shown.
    return (bar.*parts.hasHideAt)() && parts.hideAt(bar) <= Time::Now();
}

class UIPlayerHUDInitializeSystem final : public InitializeSystem {
public:
    UIPlayerHUDInitializeSystem(GameContext& game, UiContext& ui)
        : _ui(ui), _heroes(game.GetGroup(GameMatcher::AllOf(GameMatcher::Player(), GameMatcher::Transform()))) {}

    void Initialize() override {
        const Ref<UIPlayerHUD> heroBar = FindObjectOfType<UIPlayerHUD>(Search::IncludeInactive);
        if (!heroBar) return Dbg::Log("uiPlayerHUD == null");
        SetUp(_ui, *heroBar, kHeroBar);

        const Ref<UIWardenHUD> wardenBar = FindObjectOfType<UIWardenHUD>(Search::IncludeInactive);
        if (!wardenBar) return Dbg::Log("uiWardenHUD == null");
        SetUp(_ui, *wardenBar, kWardenBar);

        // Both bars must have been found by now, as each hero reports to both. Heroes that join
        // the group later get no listeners here.
        for (GameEntity& hero : _heroes) {
            hero.AddHealthListener(heroBar.Get());
            hero.AddWardenHealhListener(wardenBar.Get());
            hero.AddWardenActiveListener(wardenBar.Get());
        }
    }

private:
    UiContext& _ui;
    GameGroup& _heroes;
};

class UIPlayerHUDShowSystem final : public ReactiveSystem<GameEntity> {
public:
    UIPlayerHUDShowSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {Added(GameMatcher::Health()), Added(GameMatcher::WardenHealh())}),
          _heroBars(ui.GetGroup(All(kHeroBar))),
          _wardenBars(ui.GetGroup(All(kWardenBar))) {}

private:
    // `React` reads `wardenActive` without testing for it, so a player entity must carry that
    // component.
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }

    void React(GameEntity& hero) override {
        // The warden gets his health a frame after the hero has become him.
        if (hero.wardenActive().value && hero.hasWardenHealh() && hero.wardenHealh().value > 0) {
            for (UiEntity& bar : _wardenBars) Show(bar, kWardenBar);
            return;
        }
        for (UiEntity& bar : _heroBars) {
            // The flag holds back one showing: it is cleared right after the test, so the next
            // change of health brings the bar up again. The warden's branch returns before this
            // and leaves the flag as it is.
            if (!hero.isDontShowHUDAfterLevelUp()) Show(bar, kHeroBar);
            hero.isDontShowHUDAfterLevelUp(false);
        }
    }

    UiGroup& _heroBars;
    UiGroup& _wardenBars;
};

/// The base of the systems that hide the bar of the hero's present form. The other bar is left as it is.
class HideBarSystem : public ExecuteSystem {
protected:
    HideBarSystem(GameContext& game, UiContext& ui)
        : _heroes(game.GetGroup(GameMatcher::Player())),
          _heroBars(ui.GetGroup(All(kHeroBar))),
          _wardenBars(ui.GetGroup(All(kWardenBar))) {}

    /// `condition(bar, components)` says whether a bar goes.
    template <class Condition>
    void HideIf(Condition condition) const {
        for (const GameEntity& hero : _heroes) {
            if (hero.wardenActive().value) {
                HideIf(_wardenBars, kWardenBar, condition);
            } else {
                HideIf(_heroBars, kHeroBar, condition);
            }
        }
    }

private:
    template <class View, class Condition>
    static void HideIf(const UiGroup& bars, const BarComponents<View>& parts, Condition condition) {
        // `Hide` may run inside this walk because it touches neither the mark nor the time to
        // hide, the two components that decide who is in the group.
        for (UiEntity& bar : bars) {
            if (condition(bar, parts)) Hide(bar, parts);
        }
    }

    GameGroup& _heroes;
    UiGroup& _heroBars;
    UiGroup& _wardenBars;
};

class UIPlayerHUDHideSystem final : public HideBarSystem {
public:
    UIPlayerHUDHideSystem(GameContext& game, UiContext& ui) : HideBarSystem(game, ui) {}

    void Execute() override {
        HideIf([](const UiEntity& bar, const auto& parts) { return IsOverdue(bar, parts); });
    }
};

/// No bar comes up while the player cannot steer.
class UIPlayerHUDHideIfJoyStickOffSystem final : public HideBarSystem {
public:
    UIPlayerHUDHideIfJoyStickOffSystem(GameContext& game, UiContext& ui)
        : HideBarSystem(game, ui),
          _joysticks(game.GetGroup(GameMatcher::AllOf(GameMatcher::Joystick(), GameMatcher::JoystickActive()))) {}

    void Execute() override {
        for (const GameEntity& joystick : _joysticks) {
            // One joystick that is off is enough. A second one finds the show flags already
            // cleared and hides nothing more.
            if (joystick.joystickActive().value) continue;
            HideIf([](const UiEntity& bar, const auto& parts) { return IsAppearing(bar, parts); });
        }
    }

private:
    GameGroup& _joysticks;
};

}  // namespace

// Showing is added ahead of both ways of hiding, so a bar raised while the joystick is off can be
// taken down in the same pass.
UIPlayerHUDSystems::UIPlayerHUDSystems(GameContext& game, UiContext& ui) {
    Add<UIPlayerHUDInitializeSystem>(game, ui);
    Add<UIPlayerHUDShowSystem>(game, ui);
    Add<UIPlayerHUDHideSystem>(game, ui);
    Add<UIPlayerHUDHideIfJoyStickOffSystem>(game, ui);
}

}  // namespace UI
