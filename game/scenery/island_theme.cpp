/*
 * Puts the theme's material and named models on the still renderers of its own tree and of the
 * HomeIsland, if there is one, which also receives the theme's atmosphere.
 */
#include "game/scenery/island_theme.h"

#include "engine/render/environment.h"
#include "engine/render/model_renderer.h"

using Engine::Environment;
using Engine::ModelRenderer;

const RegisterBehaviour<HomeIsland> kHomeIsland("HomeIsland");
const RegisterBehaviour<IslandTheme> kIslandTheme("IslandTheme");

void IslandTheme::Describe(Fields& fields) {
    fields.Add("material", material).Required();
    fields.Add("models", models).Required();
    // OnEnable reads the atmosphere from this Environment.
    fields.Check([this] { return Object().Find<Environment>() ? "" : "needs an Environment beside it"; });
}

void IslandTheme::OnEnable() {
    Dress(Object());
    const Ref<HomeIsland> home = FindObjectOfType<HomeIsland>();
    if (!home) return;
    Dress(home->Object());
    home->Object().Get<Environment>().atmosphere = Object().Get<Environment>().atmosphere;
}

void IslandTheme::Dress(SceneObject& root) const {
    for (ModelRenderer* renderer : root.FindAllInChildren<ModelRenderer>()) {
        if (!renderer->still) continue;
        renderer->SetMaterial(material);
        // Unlisted names keep their model and change only the material. If a name is listed twice,
        // the last entry wins.
        for (const auto& [name, model] : models) {
            if (name == renderer->Object().Name()) renderer->SetModel(model);
        }
    }
}
