/*
 * Checks how config catalogs are chosen and how their faults are worded, then how views are tied
 * to entities. The catalog tests put JSON into the content library in memory, load the catalogs
 * again and ask for a config by its class. The view tests call Init to link a scene object with an
 * entity, then destroy the entity and step a frame to see the object go. The last test covers
 * containers under the instance heap and the box of a detection area.
 */
#include "engine/content/content_library.h"
#include "game/analytics/service/analytics_config.h"
#include "game/audio/audio_config.h"
#include "game/core/configs/debug_log_config.h"
#include "game/core/configs/game_config.h"
#include "game/core/detection_area.h"
#include "game/core/prelude.h"
#include "tests/support/engine_test.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class CatalogsTest : public EngineTest {
protected:
    CatalogsTest() {
        // A folder that does not exist keeps the game's own configs out, so the catalogs consist
        // of what a test supplies.
        Restart({.contentFolder = "no-such-folder"});
        // Leaves saveAndLoadData out, so its default of false tells this config from the loud one.
        Supply("values/quiet", R"({"type": "DebugLogConfig"})");
        Supply("values/loud", R"({"type": "DebugLogConfig", "saveAndLoadData": true})");
    }

    static void Supply(const std::string& file, const std::string& json) {
        Service<ContentLibrary>().Supply("Configs/" + file, json);
    }
    static void SupplyCatalog(const std::string& file, std::string_view members) {
        // The doubled braces are literal ones for fmt; the single pair takes the members, which
        // follow the type.
        Supply(file, fmt::format(R"({{"type": "GameConfigsCatalog", {}}})", members));
    }
};

TEST_F(CatalogsTest, TheFirstSelectedCatalogThatHoldsAClassServesIt) {
    // With none selected, the first file, a, serves. A selected b goes before an unselected a.
    // When both are selected but a lacks the class, the search moves on to b.
    const struct {
        const char* first;
        const char* second;
        bool isLoud;
    } cases[] = {
        {R"("debugLogConfig": "loud")", R"("debugLogConfig": "quiet")", true},
        {R"("debugLogConfig": "loud")", R"("debugLogConfig": "quiet", "selected": true)", false},
        {R"("selected": true)", R"("debugLogConfig": "loud", "selected": true)", true},
    };
    for (const auto& catalogs : cases) {
        // Supplying a name again replaces its content, and the change counts once LoadCatalogs has
        // run, so each case repeats both steps.
        SupplyCatalog("a", catalogs.first);
        SupplyCatalog("b", catalogs.second);
        ConfigsCatalogsManager::LoadCatalogs();
        EXPECT_EQ(ConfigsCatalogsManager::GetConfig<DebugLogConfig>().SaveAndLoadData(), catalogs.isLoud)
            << catalogs.second;
    }
}

// Plain functions without captures, as the table below stores them as function pointers.
void Load() {
    ConfigsCatalogsManager::LoadCatalogs();
}

template <class T>
void Fetch() {
    // Loads first because each case has just replaced the catalog; the fault is then expected from
    // the request itself.
    ConfigsCatalogsManager::LoadCatalogs();
    ConfigsCatalogsManager::GetConfig<T>();
}

TEST_F(CatalogsTest, AFaultOfTheCatalogsNamesTheirFileAndSlot) {
    Supply("values/tracker", R"({"type": "Adapters.AppsFlyerAnalytics.AppsFlyerConfig"})");
    const struct {
        std::string_view catalog;
        void (*ask)();
        std::string_view message;
    } cases[] = {
        {"", Load, "Configs/: No catalogs found at any Resource folder root"},
        {R"("type": "GameConfigsCatalog", "gameConfig": "loud")", Load,
         "Configs/a.json: gameConfig: is of a class that this slot does not take"},
        {R"("type": "AdaptersConfigsCatalog", "analyticsConfig": "tracker", "appsFlyerConfig": "tracker")", Load,
         "Configs/a.json: appsFlyerConfig: Catalog a holds Adapters.AppsFlyerAnalytics.AppsFlyerConfig twice"},
        {R"("type": "GameConfigsCatalog", "debugLogConfig": "loud")", Fetch<GameConfig>,
         "Configs/a.json: gameConfig: Requested config with type   GameConfig   does not exists in any configs "
         "catalogs!"},
        {R"("type": "GameConfigsCatalog", "audioConfig": null)", Fetch<Core::Audio::AudioConfig>,
         "Configs/a.json: audioConfig: Requested config with type   Core.Audio.AudioConfig   does not exists in any "
         "configs catalogs!"},
        // No slot of the game's catalog takes it, so the folder is where one is missing.
        {R"("type": "GameConfigsCatalog")", Fetch<Adapters::AppsFlyerAnalytics::AppsFlyerConfig>,
         "Configs/: Requested config with type   Adapters.AppsFlyerAnalytics.AppsFlyerConfig   does not exists in any "
         "configs catalogs!"},
    };
    for (const auto& fault : cases) {
        // The case without a catalog must stay first, since a.json remains once it is supplied. It
        // also shows that the files under values/ do not count as catalogs.
        if (!fault.catalog.empty()) Supply("a", fmt::format("{{{}}}", fault.catalog));
        EXPECT_THAT(fault.ask, ThrowsMessage<ContentError>(std::string(fault.message))) << fault.catalog;
    }
}

using ViewBindingTest = EngineTest;

TEST_F(ViewBindingTest, AViewIsBoundOnceAndGoesWithItsEntityEvenIfItAsksForAPool) {
    GameContext& game = Contexts::sharedInstance().game;
    // The Ref turns false once its object is destroyed, which the end of the test relies on.
    const Ref<SceneObject> object = SceneObject::Create("View");
    auto& view = object->Add<Core::Extension::MonoBehAdvGameLevelPoolObject>();
    GameEntity& entity = game.CreateEntity();

    // Init gives the entity its transform, makes it findable by the object's id and, for this kind
    // of view, marks it for the level's cleanup.
    view.Init(entity);
    EXPECT_EQ(entity.transform().value, object);
    EXPECT_EQ(game.GetEntityWithHashCode(object->Id()), &entity);
    EXPECT_TRUE(entity.isGameLevelCleanup());
    // The object already belongs to an entity, so a second view on it cannot bind it to another
    // one.
    EXPECT_THROW(object->Add<MonoBehAdvGame>().Init(game.CreateEntity()), std::logic_error);

    entity.Destroy();
    // The object is looked at after a full frame, not straight after Destroy.
    Step();
    EXPECT_FALSE(object);
}

/// A view that notes the health it hears.
class HealthView final : public MonoBehAdvGame, public IHealthListener {
public:
    void OnHealth(GameEntity&, int value) override { heard.push_back(value); }

    std::vector<int> heard;
};

TEST_F(ViewBindingTest, AnInactiveViewIsBoundHearsItsEntityFollowsItsParentAndGoes) {
    GameContext& game = Contexts::sharedInstance().game;
    GameEventSystems events(Contexts::sharedInstance());
    SceneObject& parent = SceneObject::Create("Parent");
    const Ref<SceneObject> object = SceneObject::Create("View", &parent);
    object->SetLocalPosition({0, 0, 2});
    // The parent is switched off before the view is added, so binding, events and removal must all
    // work without the view ever having been active.
    parent.SetActive(false);
    auto& view = object->Add<HealthView>();
    GameEntity& entity = game.CreateEntity();

    view.Init(entity);
    entity.AddHealthListener(view);
    entity.AddHealth(7);
    // Changes reach listeners when the event systems run, so nothing is heard before this call.
    events.Execute();
    EXPECT_EQ(view.heard, std::vector<int>{7});
    EXPECT_EQ(game.GetEntityWithHashCode(object->Id()), &entity);

    // The local offset (0, 0, 2) is added to the parent's new place, even while inactive: (5, 0,
    // 2).
    parent.SetPosition({5, 0, 0});
    EXPECT_THAT(entity.transform().value->Position(), IsNear({5, 0, 2}));

    entity.Destroy();
    Step();
    EXPECT_FALSE(object);
}

TEST_F(ViewBindingTest, ContainersAreMadeOnceUnderTheHeapAndAnAreaFollowsItsObject) {
    // The heap has to be in the scene before a container is asked for, as it becomes the
    // container's parent.
    const SceneObject& heap = Spawn(R"({"behaviours": {"InstanceHeap": {}}})");
    SceneObject* money = InstanceHeap::ParentInside("-money");
    EXPECT_EQ(InstanceHeap::ParentInside("-money"), money);
    EXPECT_EQ(money->Parent(), &heap);

    const Bounds box = Spawn(R"({"position": [1, 0, 1], "behaviours": {"DetectionArea": {"size": [4, 2, 6]}}})")
                           .Get<DetectionArea>()
                           .Bounds();
    // The centre (1, 0, 1) less half the size, (2, 1, 3), gives (-1, -1, -2); adding it gives (3,
    // 1, 4).
    EXPECT_EQ(box.Min(), (Vector3{-1, -1, -2}));
    EXPECT_EQ(box.Max(), (Vector3{3, 1, 4}));
}

}  // namespace
