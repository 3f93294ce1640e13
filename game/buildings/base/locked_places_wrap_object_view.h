#pragma once

#include "game/buildings/general/folding_view.h"
#include "game/buildings/general/zone_parts.h"

/// The sign on a place that the next hero level opens. Bound to an entity it only folds with the base; left unbound
/// it is a preview that the registry shows and hides.
class LockedPlacesWrapObjectView final : public FoldingView {
public:
    void Describe(Fields& fields) override;
    void Init(GameEntity& entity) override;

    void ShowRequirement(int heroLevel);
    void Hide() { Object().SetActive(false); }

private:
    Ref<Label> LevelRequirements;
    PopAnimation _placement;
};
