/*
 * Lets a group switch interaction for the buttons below it. Changes push downwards by refreshing
 * the tint of those buttons, while GroupsAllowInteraction answers by climbing from an object
 * through its parents.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/type_registry.h"
#include "platform/ui/button.h"

namespace engine {

void CanvasGroup::SetInteractable(bool on) {
  // Setting the same value again skips the walk over the subtree.
  if (interactable_ == on) return;
  interactable_ = on;
  RefreshButtonsBelow();
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& obj) {
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    std::vector<CanvasGroup*> groups;
    t->gameObject().GetComponents(groups);
    // A disabled group has no say, and one enabled group that forbids interaction outweighs any
    // that allow it.
    for (const CanvasGroup* g : groups)
      if (g->enabled() && !g->interactable_) return false;
  }
  return true;
}

// Only enabled groups count, so switching one on or off can change the buttons' state although
// interactable_ stays the same.
void CanvasGroup::OnEnable() { RefreshButtonsBelow(); }
void CanvasGroup::OnDisable() { RefreshButtonsBelow(); }

void CanvasGroup::RefreshButtonsBelow() const {
  // Buttons show their disabled look from their own state; a group changes it from above.
  for (Button* b : gameObject().GetComponentsInChildren<Button>(true)) b->RefreshTint();
}

void CanvasGroup::DescribeFields(FieldTableFor<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_);
  t.Field("interactable", &CanvasGroup::interactable_);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

}  // namespace engine

ENGINE_COMPONENT(engine::CanvasGroup, "CanvasGroup") { engine::CanvasGroup::DescribeFields(t); }
