#pragma once

#include "engine/ui/pointer_handler.h"
#include "game/core/prelude.h"

/// Turns a press into a command: an input entity with the one component that `componentName` names.
class UIButton final : public Behaviour, public PointerHandler {
public:
    enum class ActionType { PointerUp, PointerDown };
    friend constexpr auto EnumNames(ActionType) {
        return std::to_array<std::string_view>({"PointerUp", "PointerDown"});
    }

    void Describe(Fields& fields) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Reaction();

    /// The component's place among the input components, counted from 1; 0 for none.
    int Index() const;
    void SetIndex(int index);

    std::string componentName;
    ActionType reactOn = ActionType::PointerUp;
};
