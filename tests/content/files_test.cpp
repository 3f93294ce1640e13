/*
 * Loads each shipped JSON file in the way its top folder calls for, and checks that the level
 * table and the streaming folder name the same stages. Objects built from templates, stages and
 * scenes are also walked for their views.
 */
#include "engine/audio/audio_clip.h"
#include "engine/render/model.h"
#include "tests/content/content_test.h"

namespace {

class ContentFilesTest : public ContentTest {
protected:
    /// Loads a file as what its folder holds.
    static void Load(const std::string& file) {
        const std::string folder = file.substr(0, file.find('/'));
        // A name without a slash, such as "layers", is all folder. The minimum then gives 6
        // instead of 7, which yields an empty name where substr would otherwise throw.
        const std::string name = file.substr(std::min(folder.size() + 1, file.size()));
        if (folder == "templates" || folder == "streaming") return CheckViews(Library().Prototype(file));
        if (folder == "scenes") {
            for (const auto& root : Library().BuildScene(name)) CheckViews(*root);
        } else if (folder == Model::kFolder) {
            LoadAsset<Model>(name);
        } else if (folder == Material::kFolder) {
            LoadAsset<Material>(name);
        } else if (folder == AudioClip::kFolder) {
            LoadAsset<AudioClip>(name);
        } else if (file.starts_with("Configs/values/")) {
            Core::Configs::AssetTypes<Core::Configs::Config>::Load(Library().Read(file));
        } else {
            EXPECT_TRUE(folder == "Configs" || file == "layers") << "nothing reads this file";  // booting reads those
        }
    }

    static void CheckViews(const SceneObject& object) {
        int views = 0;
        for (const auto& behaviour : object.Behaviours()) {
            const auto* view = dynamic_cast<const MonoBehAdv*>(behaviour.get());
            views += view ? 1 : 0;
            // A view placed in content must not be marked as pooled.
            EXPECT_FALSE(view && view->isPoolObject) << object.Path();
        }
        EXPECT_LE(views, 1) << object.Path() << " can be bound to one entity only";
        for (const SceneObject* child : object.Children()) CheckViews(*child);
    }
};

TEST_F(ContentFilesTest, EveryFileLoadsWithOneUnpooledViewAnObjectAtMost) {
    Boot();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ShippedContent())) {
        if (entry.path().extension() != ".json") continue;
        // The path loses its extension and gets forward slashes on every platform, which Load
        // needs to split off the folder.
        const std::string file = entry.path().lexically_relative(ShippedContent()).replace_extension().generic_string();
        SCOPED_TRACE(file);
        EXPECT_NO_THROW(Load(file));
    }
}

TEST_F(ContentFilesTest, EveryStageIsPlayedExactlyOnce) {
    Boot();
    std::vector<std::string> played;
    for (const LevelInfo& row : Table().Rows()) played.push_back("streaming/levelandroid/" + row.LevelName);

    // The order is free but the counts must match, so a stage listed twice fails just like one
    // left out.
    EXPECT_THAT(played, testing::UnorderedElementsAreArray(Library().List("streaming")));
}

}  // namespace
