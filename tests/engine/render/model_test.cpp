/*
 * Loads models and materials from JSON and checks the meshes, the colours and the error messages
 * that result. Shapes are judged by their volume and bounds, which can be worked out by hand.
 * Further tests look at how a material changes one of two renderers that share a mesh, and at
 * whether the content that ships with the game loads.
 */
#include "engine/render/model.h"

#include <numbers>

#include "engine/content/content_library.h"
#include "engine/render/model_renderer.h"
#include "tests/support/engine_test.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class ModelTest : public EngineTest {
protected:
    static Asset<Model> Load(const std::string& json) { return LoadValue<Asset<Model>>(ContentNode::Parse(json, "m")); }

    // Wraps a single shape in the smallest model that can hold it; the paint comes first, so the
    // text passed in must be the remaining members of the object, without braces.
    static Asset<Model> LoadShape(const std::string& shape) {
        return Load(R"({"parts": {"root": [{"paint": "#ffffff", )" + shape + "}]}}");
    }

    /// Right only if the surface is closed and every triangle faces outwards.
    static float Volume(const ModelMesh& mesh) {
        // Adds up the signed volumes of the tetrahedra between each triangle and the origin.
        // Triangles that face away from the origin add, those that face it subtract, and what
        // remains is the volume enclosed.
        float volume = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto corner = [&](std::size_t k) {
                // The shift makes no difference to a closed surface. Without it, a missing face in
                // a plane through the origin would go unnoticed, because its tetrahedra have no
                // volume.
                return mesh.vertices[mesh.indices[i + k]].position + Vector3{0.3f, 0.7f, 1.1f};
            };
            volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
        }
        return volume;
    }
};

TEST_F(ModelTest, ShapesAreClosedSolidsOfTheGivenSize) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The bevelled box, for one, starts at 8, loses 0.125 along each of 12 edges, and five sixths
    // of a cube of 0.125 at each of 8 corners, which leaves about 5.67. The mirrored box counts
    // twice, once at x = -2 and once at x = 2.
    const struct {
        const char* shape;
        float volume;
        Vector3 max;
    } cases[] = {
        {R"("box": [1, 2, 3], "at": [1, 0, 0])", 6, {1.5f, 1, 1.5f}},
        {R"("box": [2, 2, 2], "bevel": 0.5)", 8 - 12 * 0.125f - 8 * 0.125f * 5 / 6, {1, 1, 1}},
        {R"("box": [2, 3, 2], "taper": [0, 0], "flat": true)", 4, {1, 1.5f, 1}},
        {R"("wedge": [1, 2, 3])", 3, {0.5f, 1, 1.5f}},
        {R"("cylinder": [2, 3, 2], "sides": 64)", 3 * kPi, {1, 1.5f, 1}},
        {R"("cone": [2, 3, 2], "sides": 64, "turn": [90, 0, 0])", kPi, {1, 1, 1.5f}},
        {R"("sphere": [2, 2, 2], "sides": 64, "rings": 32)", 4 * kPi / 3, {1, 1, 1}},
        {R"("torus": [3, 1], "sides": 64, "rings": 32)", kPi * kPi / 2, {1.5f, 0.5f, 1.5f}},
        {R"("rod": [2, 0], "from": [1, 0, 0], "to": [4, 0, 0], "sides": 64)", kPi, {4, 1, 1}},
        {R"("prism": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 2)", 6, {2, 2, 1}},
        {R"("box": [1, 1, 1], "at": [-2, 0, 0], "mirror": true)", 2, {2.5f, 0.5f, 0.5f}},
    };
    for (const auto& [shape, volume, max] : cases) {
        SCOPED_TRACE(shape);
        const Asset<Model> model = LoadShape(shape);
        // Round shapes have flat sides and hold a little less than the formula says, hence the 1.5
        // percent. A mesh turned inside out would give a negative volume and fail.
        EXPECT_NEAR(Volume(model->Mesh()), volume, volume * 0.015f);
        EXPECT_THAT(model->Mesh().bounds.Max(), IsNear(max, 0.01f));
    }
}

TEST_F(ModelTest, AMaterialRepaintsAndRevealsShapesOnOneRendererOnly) {
    Service<ContentLibrary>().Supply("models/hat", R"({
        "palette": {"felt": "#ff0000", "plume": "none"},
        "parts": {"root": [{"box": 1, "paint": "felt"}, {"box": 1, "at": [0, 1, 0], "paint": "plume"}]}})");
    Service<ContentLibrary>().Supply("materials/fine", R"({
        "color": "#00ff00", "palette": {"felt": "#0000ff shine", "plume": "#ffffff", "buckle": "#000000"}})");
    auto& plain = Spawn(R"({"behaviours": {"ModelRenderer": {"model": "hat"}}})").Get<ModelRenderer>();
    auto& fine = Instantiate(plain.Object()).Get<ModelRenderer>();
    // Both renderers share one mesh until a material asks for other paints.
    EXPECT_EQ(plain.Mesh(), fine.Mesh());

    const int hit = Material::PropertyId("_hitColorIntensity");
    fine.SetColor(Color::Red());
    fine.SetFloat(hit, 1);
    EXPECT_EQ(plain.GetColor(), Color::White());
    EXPECT_EQ(plain.GetFloat(hit), 0);
    EXPECT_EQ(fine.GetFloat(Material::PropertyId("_buffColorIntensity")), 0);

    // The material replaces the colour set by hand and clears the glow. Its palette gives the
    // plume a paint, so the top rises from 0.5 to 1.5; the buckle, which the hat does not have,
    // must do no harm.
    fine.SetMaterial(LoadAsset<Material>("fine"));
    EXPECT_EQ(fine.GetColor(), Color::Green());
    EXPECT_EQ(fine.GetFloat(hit), 0);
    EXPECT_EQ(fine.Mesh()->vertices.front().color, Color::Blue());
    EXPECT_TRUE(fine.Mesh()->vertices.front().shine);
    EXPECT_FLOAT_EQ(fine.Mesh()->bounds.Max().y, 1.5f);
    // The repainting must have gone into a mesh apart from the shared one, or the plain hat would
    // have turned blue and grown as well.
    EXPECT_EQ(plain.Mesh()->vertices.front().color, Color::Red());
    EXPECT_FLOAT_EQ(plain.Mesh()->bounds.Max().y, 0.5f);
}

TEST_F(ModelTest, MistakesAreNamed) {
    // Pairs of a faulty model and a piece of the message it must bring.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"parts": {"arm": []}})", "unknown joint \"arm\""},
        {R"({"parts": {"root": [{"box": 1, "paint": "teal"}]}})", "no paint"},
        {R"({"parts": {"root": [{"box": 1, "cone": 1, "paint": "#ffffff"}]}})", "exactly one"},
        {R"({"palette": {"a": "#ffffff sparkle"}})", "\"glow\""},
        {R"({"joints": {"hand": {"parent": "arm"}, "arm": {}}})", "unknown joint \"arm\""},
        {R"({"start": "Idle"})", "no clip \"Idle\""},
        {R"({"start": "Id\"le\n"})", R"(no clip "Id\"le\n" to start in)"},
        {R"({"clips": {"A": {"next": "B"}}})", "no clip"},
        {R"({"clips": {"A": {"overlay": true}}})", "\"next\""},
        {R"({"clips": {"A": {"keys": [["root", "turn", [0.5, 0, 0, 0], [0.5, 1, 0, 0]]]}}})", "later"},
    };
    for (const auto& entry : cases) {
        // The message must stay on one line even when a name in the content holds a line break, as
        // the clip with the quote and the break in it does.
        EXPECT_THAT([&] { Load(entry.first); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(entry.second), Not(HasSubstr("\n")))))
            << entry.first;
    }
}

TEST_F(ModelTest, EveryShippedModelAndMaterialLoads) {
    // Cuts the folder off, since assets are loaded by bare name: "models/hat" becomes "hat".
    const auto nameOf = [](const std::string& file) { return file.substr(file.find('/') + 1); };
    for (const std::string& file : Service<ContentLibrary>().List(Model::kFolder)) {
        // The mesh is asked for too, so that an error raised there fails the test as well.
        EXPECT_NO_THROW(LoadAsset<Model>(nameOf(file))->Mesh()) << file;
    }
    for (const std::string& file : Service<ContentLibrary>().List(Material::kFolder)) {
        EXPECT_NO_THROW(LoadAsset<Material>(nameOf(file))) << file;
    }
}

}  // namespace
}  // namespace Engine
