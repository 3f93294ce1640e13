/*
 * Reads and writes components by name through JSON, the way saved data reaches them. Write and
 * Read turn a name into a component index in the game context and hand it to ComponentJson with
 * the fixture's one entity. Results are compared as dumped text, so number format and key order
 * count too.
 */
#include "engine/ecs/component_json.h"
#include "tests/game/entities/entities_fixture.h"

namespace {

class ByNameTest : public EntitiesFixture {
protected:
    // An unknown name gives an empty optional, whose value() throws, so a misspelt component fails
    // the test at once.
    void Write(std::string_view name, const char* json) {
        ComponentJson::Write(entity, game.FindComponent(name).value(), nlohmann::ordered_json::parse(json));
    }
    std::string Read(std::string_view name) {
        return ComponentJson::Read(entity, game.FindComponent(name).value()).dump();
    }

    GameEntity& entity = game.CreateEntity();
};

TEST_F(ByNameTest, TheRegistryKnowsTheNamesThatSavedDataUses) {
    EXPECT_EQ(game.FindComponentByFullName("Core.UserData.UserDataGoldComponent"), GameComponentsLookup::UserDataGold);
    EXPECT_EQ(game.FindComponentByFullName("Core.DataStorage.SaveData"), GameComponentsLookup::SaveData);
    // The full name includes the namespace; the bare type name is not accepted in its place.
    EXPECT_EQ(game.FindComponentByFullName("UserDataGoldComponent"), std::nullopt);
    EXPECT_TRUE(game.componentTypes()[GameComponentsLookup::UserDataGold].isSavable);
    EXPECT_FALSE(game.componentTypes()[GameComponentsLookup::Health].isSavable);

    InputEntity& command = contexts.input.CreateEntity();
    command.AddComponent(contexts.input.FindComponent("ButtonStartGame").value());
    EXPECT_TRUE(command.isButtonStartGame());
}

TEST_F(ByNameTest, ValuesAreConvertedAndWrittenInTheirStoredForm) {
    // All rows write to the same entity, so a later row also shows that nothing of the earlier
    // value remains: null after "armory" leaves an empty string. Halves go to the even neighbour,
    // 2.5 to 2 and 3.5 to 4. Members left out get their defaults, and unknown ones are dropped.
    const struct {
        const char* component;
        const char* given;
        const char* stored;
    } cases[] = {
        {"Alive", "true", "true"},
        {"Alive", "false", "false"},
        {"Health", "2.5", "2"},
        {"Health", "3.5", "4"},
        {"Health", "-2147483648", "-2147483648"},
        {"Health", "null", "0"},
        {"UserDataPercentOfLoosedGold", "0", "0.0"},
        {"UserDataPercentOfLoosedGold", "0.1", "0.1"},
        {"DataKey", R"("armory")", R"("armory")"},
        {"DataKey", "null", R"("")"},
        {"LauncherCurveMove", R"({"EndPos":[1,2,3]})", R"({"StaPos":[0.0,0.0,0.0],"EndPos":[1.0,2.0,3.0]})"},
        {"ListOfMoney", R"([{"position":{"z":-2,"x":1.5},"isGold":true,"unknown":1}])",
         R"([{"isGold":true,"isSilver":false,"position":{"x":1.5,"y":0.0,"z":-2.0}}])"},
        {"ListOfMoney", "[]", "[]"},
    };
    for (const auto& [component, given, stored] : cases) {
        Write(component, given);
        EXPECT_EQ(Read(component), stored) << component << " from " << given;
    }
    // A Transform has no stored form, so it reads as null even while the entity has one.
    entity.AddTransform({});
    EXPECT_EQ(Read("Transform"), "null");
}

TEST_F(ByNameTest, AWriteReachesGroupsAndTheIndex) {
    // The group is fetched before the write, so it must be told of the change instead of being
    // filled with it on creation.
    GameGroup& positioned = game.GetGroup(GameMatcher::Position());
    Write("Position", "[1,2,3]");
    Write("HashCode", "12");
    EXPECT_EQ(positioned.First()->position().value, (Vector3{1, 2, 3}));
    EXPECT_EQ(game.GetEntityWithHashCode(12), &entity);
}

TEST_F(ByNameTest, JsonOfTheWrongKindChangesNothing) {
    // Includes values of the right kind that do not fit: 2147483648 is one more than an int holds,
    // and 1e60 is beyond a float. The last row has a good first member and a bad second one, which
    // must not leave a half-written component.
    const std::pair<const char*, const char*> cases[] = {
        {"Alive", "1"},
        {"Health", R"("7")"},
        {"Health", "2147483648"},
        {"DataKey", "7"},
        {"Position", "[1,2]"},
        {"ListOfMoney", "{}"},
        {"ListOfMoney", "[3]"},
        {"Transform", "null"},
        {"UserDataPercentOfLoosedGold", "1e60"},
        {"LauncherCurveMove", R"({"StaPos":[1,2,3],"EndPos":true})"},
    };
    for (const auto& bad : cases) {
        EXPECT_THAT([&] { Write(bad.first, bad.second); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(bad.first)));
    }
    // The empty brackets list no component, so each value was refused before anything was added.
    EXPECT_EQ(entity.ToString(), "Game entity 0 ()");
}

}  // namespace
