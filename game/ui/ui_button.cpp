/*
 * Creates an input entity when the pointer goes down or up, whichever `reactOn` asks for, and
 * looks its component up by name at each press.
 */
#include "game/ui/ui_button.h"

#include "engine/app/quoted.h"

const RegisterBehaviour<UIButton> kUIButton("UIButton");

void UIButton::Describe(Fields& fields) {
    fields.Add("componentName", componentName);
    fields.Add("reactOn", reactOn);
}

void UIButton::OnPointerDown(const PointerEvent& /*event*/) {
    if (reactOn == ActionType::PointerDown) Reaction();
}

void UIButton::OnPointerUp(const PointerEvent& /*event*/) {
    if (reactOn == ActionType::PointerUp) Reaction();
}

void UIButton::Reaction() {
    if (componentName.empty()) return Log::Error("Отсутсвует компонент для кнопки");
    if (Index() == 0)
        return Log::Error(fmt::format("The button {} names {}, which is no input component",
                                      Engine::Quoted(Object().Path()), Engine::Quoted(componentName)));
    // `Index` counts from 1 and the context from 0, hence the step back.
    Contexts::sharedInstance().input.CreateEntity().AddComponent(Index() - 1);
}

int UIButton::Index() const {
    // A component at place 4 gives 5; an unknown name gives -1 + 1 = 0.
    return Contexts::sharedInstance().input.FindComponent(componentName).value_or(-1) + 1;
}

void UIButton::SetIndex(int index) {
    const InputContext& input = Contexts::sharedInstance().input;
    if (index > input.totalComponents()) throw std::out_of_range("There is no such input component");
    // Zero and below clear the name; the highest valid index equals the component count.
    componentName = index < 1 ? "" : input.componentTypes()[index - 1].name;
}
