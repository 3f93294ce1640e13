/*
 * Shows the storage chest and keeps its entity informed of how the lid stands. Init fills the
 * entity with an empty, hidden, closed storage, makes the view a listener and then asks for the
 * saved data. Count changes go to the counter label and lid requests to one feedback player. The
 * open and closed flags change only when that player has finished, so a hero who leaves while the
 * lid is rising gets it closed after it is fully up.
 */
#include "game/economy/storage/storage_view.h"

#include "engine/effects/feedback_player.h"
#include "engine/ui/label.h"
#include "game/core/detection_area.h"

namespace {

const RegisterBehaviour<StorageCounter> kStorageCounter("StorageCounter");
const RegisterBehaviour<StorageView> kStorageView("StorageView");

// At 20 coins the storage counts as full, and a loaded count is limited to the range from 0 to 20.
constexpr int kCapacity = 20;

}  // namespace

void StorageCounter::Describe(Fields& fields) {
    fields.Add("Label", Label).Required();
}

void StorageCounter::SetCount(int count) {
    _count = count;
    Redraw();
}

void StorageCounter::SetMaxCount(int maxCount) {
    _maxCount = maxCount;
    Redraw();
}

// The two numbers arrive through separate listeners, so either one redraws the whole text. A count
// of 5 reads 5/20.
void StorageCounter::Redraw() const {
    Label->text = fmt::format("{0}/{1}", _count, _maxCount);
}

void StorageView::Describe(Fields& fields) {
    FoldingView::Describe(fields);
    fields.Add("StorageCounter", StorageCounter).Required();
    fields.Add("InputDetectionArea", InputDetectionArea).Required();
    fields.Add("OutputDetectionArea", OutputDetectionArea).Required();
    fields.Add("openChestFeedbacks", openChestFeedbacks).Required();
    fields.Add("closeChestFeedbacks", closeChestFeedbacks);
}

void StorageView::Init(GameEntity& entity) {
    FoldingView::Init(entity);
    entity.AddDataKey("Storage");
    entity.isStorage(true);
    entity.AddStorageItemCount(0);
    entity.AddStorageMaxCount(kCapacity);
    entity.AddInputAreaBounds(InputDetectionArea->Bounds());
    entity.AddOutputAreaBounds(OutputDetectionArea->Bounds());
    entity.AddSetActive(false);
    // The lid is asked to open only while the closed flag is set, so the flag must be true from
    // the start.
    ChestIsClosed();
    entity.AddStorageItemCountListener(this);
    entity.AddStorageMaxCountListener(this);
    entity.AddSetActiveListener(this);
    entity.AddStorageCloseAnimationListener(this);
    entity.AddStorageOpenAnimationListener(this);
    ListenToUnwrap();
    entity.systemTriggerLoadData(true);

    // The player may finish after the view or its entity is gone, so both are tested first. One
    // callback serves both ways, as closing is the same feedback played backwards.
    openChestFeedbacks->finished.Add([view = Ref<StorageView>(this)](FeedbackPlayer::Direction direction) {
        if (!view || !view->gameEntity().isEnabled()) return;
        direction == FeedbackPlayer::Direction::Forwards ? view->ChestIsOpen() : view->ChestIsClosed();
    });
}

void StorageView::ChestIsOpen() const {
    gameEntity().isStorageChestClosed(false);
    gameEntity().isStorageChestOpen(true);
}

void StorageView::ChestIsClosed() const {
    gameEntity().isStorageChestClosed(true);
    gameEntity().isStorageChestOpen(false);
}

void StorageView::OnStorageItemCount(GameEntity& /*entity*/, int value) {
    StorageCounter->SetCount(value);
}

void StorageView::OnStorageMaxCount(GameEntity& /*entity*/, int value) {
    StorageCounter->SetMaxCount(value);
}

void StorageView::OnSetActive(GameEntity& /*entity*/, bool value) {
    // The children are switched and the view's own object is left as it is, even while the storage
    // is hidden.
    for (SceneObject* child : Object().Children()) child->SetActive(value);
}

void StorageView::OnStorageOpenAnimation(GameEntity& /*entity*/) {
    openChestFeedbacks->Play(FeedbackPlayer::Direction::Forwards);
}

void StorageView::OnStorageCloseAnimation(GameEntity& /*entity*/) {
    openChestFeedbacks->Play(FeedbackPlayer::Direction::Backwards);
}
