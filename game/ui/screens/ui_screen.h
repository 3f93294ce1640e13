#pragma once

#include "game/core/prelude.h"

/// A screen opens itself when its state is entered, and closes the one that was open. There is no history.
class UIScreen : public MonoBehAdvUi {
public:
    void Init(UiEntity& entity) override;
    virtual void Open();

    /// Empty until the first state is entered.
    static Ref<UIScreen> currentOpenScreen();

protected:
    /// A new state entity, to hold the screen's listener.
    static StateEntity& NewListenerHolder() { return Contexts::sharedInstance().state.CreateEntity(); }
};
