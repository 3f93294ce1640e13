/*
 * Checks the prototype of each unit kind, the enemies placed in the stages and the hero against
 * the limits that combat puts on them. CheckUnit holds the rules common to units and adds others
 * by type for shooters, enemies and bots. Two tests share it, one running over the library and the
 * other over the live stages, while the hero's view has a test of its own.
 */
#include "engine/navigation/avoidance_controller.h"
#include "engine/navigation/path_agent.h"
#include "engine/render/model.h"
#include "engine/render/model_renderer.h"
#include "game/mechanics/warden/warden_view.h"
#include "game/player/hero/player_view.h"
#include "game/units/movement/avoidance_layers.h"
#include "game/units/movement/path_views.h"
#include "game/units/views/bot.h"
#include "game/units/views/enemy.h"
#include "game/units/views/unit_animation.h"
#include "tests/content/content_test.h"

namespace {

/// A longer wind-up meets the next search for a target, which starts the swing anew.
constexpr float kLongestWindUp = 0.2f;

class ContentUnitsTest : public ContentTest {
protected:
    // A failed ASSERT leaves only this method, so the caller's loop goes on.
    static void CheckUnit(const Unit& unit) {
        EXPECT_NE(dynamic_cast<const RichAIPathView*>(&unit.aiBaseView()), nullptr);
        EXPECT_EQ(unit.Object().Position().y, 0) << "a flyer walks, with a raised model";
        const auto* animation = unit.Object().FindInChildren<UnitAnimation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_NE(animation->Object().Get<ModelRenderer>().GetModel(), nullptr);
        EXPECT_LT(unit.AttackDuration(), kLongestWindUp);

        // The casts are tried one after another and not as alternatives, since an enemy who shoots
        // must pass both sets of checks.
        if (const auto* shooter = dynamic_cast<const Shooter*>(&unit)) {
            for (const float range : {0.0f, 0.5f, 1.0f})
                EXPECT_LT(shooter->Accuracy().Evaluate(range), 0.5f) << "this is the chance to miss";
        }
        if (dynamic_cast<const Enemy*>(&unit)) {
            EXPECT_EQ(unit.aiBaseView().RVOController().Layer(), AvoidanceLayers::kDefault);
        }
        // A giant needs his room at all times, and stands apart from the close ranks of the parade ground.
        if (dynamic_cast<const Bot*>(&unit) && !dynamic_cast<const BotIronGolem*>(&unit)) {
            EXPECT_LT(unit.aiBaseView().Agent().radius, 0.4f) << "a battle widens it to that";
        }
    }
};

TEST_F(ContentUnitsTest, EveryKindIsFitToFight) {
    Boot();
    int kinds = 0;
    for (const std::string& file : Library().List("templates/units")) {
        const auto* unit = Library().Prototype(file).Find<Unit>();
        if (!unit) continue;
        SCOPED_TRACE(file);
        CheckUnit(*unit);
        ++kinds;
    }
    // Without this the test would pass if the folder held no units at all.
    EXPECT_GT(kinds, 0);
}

TEST_F(ContentUnitsTest, EveryPlacedEnemyIsFitToFightAndHasStatsForItsLevels) {
    ForEachStage([] {
        for (const Enemy* enemy : Every<Enemy>()) {
            SCOPED_TRACE(enemy->Object().Path());
            CheckUnit(*enemy);
            const int armor = enemy->ArmorLevel();
            const int weapon = enemy->WeaponLevel();
            // Level 0 has none beneath it, and the || stops before asking for level -1. Only the
            // step up to the enemy's own level is compared.
            EXPECT_TRUE(armor == 0 || enemy->Health(armor) > enemy->Health(armor - 1));
            EXPECT_TRUE(weapon == 0 || enemy->Damage(weapon) > enemy->Damage(weapon - 1));
        }
    });
}

TEST_F(ContentUnitsTest, TheHeroFightsWithASwordRestsUnderARestingFingerAndGetsUpInTime) {
    Boot();
    const PlayerView& hero = TheOnly<PlayerView>();
    EXPECT_TRUE(hero.IsMelee());
    EXPECT_LT(hero.CombatProperties().AttackDuration(), kLongestWindUp);
    EXPECT_LT(Config().wardenAttackDuration, kLongestWindUp);
    EXPECT_EQ(hero.Acceleration().Evaluate(0), 0);

    const SceneObject& figure = TheOnly<PlayerAnimation>().Object();
    const Model& model = *figure.Get<ModelRenderer>().GetModel();
    const Clip* death = model.FindClip("Die");
    // A negative next would turn into a huge index in the cast below, so it is ruled out first.
    ASSERT_TRUE(death && death->next >= 0);
    EXPECT_LE(death->length, 1.6f);
    // Pointers are compared, so death must lead to the very clip that the model starts with.
    EXPECT_EQ(&model.Clips().at(static_cast<std::size_t>(death->next)), model.StartClip());

    EXPECT_EQ(figure.Parent(), &hero.Object());
    EXPECT_EQ(TheOnly<WardenView>().Object().Parent(), &hero.Object());
}

}  // namespace
