/*
 * Registers both path views by name and lists the references each must be given, the base adding
 * the two they share.
 */
#include "game/units/movement/path_views.h"

namespace {

const RegisterBehaviour<RichAIPathView> kRichAIPathView("RichAIPathView");
const RegisterBehaviour<AIPathView> kAIPathView("AIPathView");

}  // namespace

void AIBaseView::Describe(Fields& fields) {
    fields.Add("seeker", _seeker).Required();
    fields.Add("rvoController", _rvoController).Required();
}

void RichAIPathView::Describe(Fields& fields) {
    // The override replaces the base's list, so the base has to be called here.
    AIBaseView::Describe(fields);
    fields.Add("richAI", _richAI).Required();
}

void AIPathView::Describe(Fields& fields) {
    AIBaseView::Describe(fields);
    fields.Add("aIPath", _aIPath).Required();
}
