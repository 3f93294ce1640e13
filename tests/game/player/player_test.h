#pragma once

#include "engine/app/input.h"
#include "game/core/configs/game_config.h"
#include "game/player/hero/player_view.h"
#include "tests/support/game_test.h"

/// The shipped game without its tutorial, and a finger.
class PlayerTest : public GameTest {
protected:
    /// Clear of every button.
    static constexpr Vector2 kMiddle{270, 480};

    PlayerTest() { SkipTutorial(); }

    void AmendHero(std::string_view fields) {
        AmendContent("templates/player/hero", fmt::format(R"({{"behaviours": {{"PlayerView": {{{}}}}}}})", fields));
    }

    // Each takes the frame that sees it.
    void FingerDown(Vector2 position = kMiddle) {
        Service<InputState>().FingerDown(position);
        Step();
    }
    void FingerMove(Vector2 position) {
        Service<InputState>().FingerMove(position);
        Step();
    }
    void FingerUp(Vector2 position = Service<InputState>().PointerPosition()) {
        Service<InputState>().FingerUp(position);
        Step();
    }

    /// Moves the front line past the hero, who then stands still on its other side.
    void PutHeroBeyondTheLine(bool beyond) {
        First(GameMatcher::FrontBorder()).ReplaceFrontBorderLine(HeroPosition().z + (beyond ? -1.0f : 1.0f));
        Hero().ReplaceVelocity({});
        Step();
    }

    static GameEntity& Stick() { return First(GameMatcher::Joystick()); }
    static PlayerView& View() { return *Hero().playerView().value; }
    static SceneObject& HeroPart(std::string_view name) { return *View().Object().FindDescendant(name); }
    static Vector3 HeroPosition() { return View().Object().Position(); }
};
