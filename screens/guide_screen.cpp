/*
 * Clones the guide template when the overlay starts and destroys the copy with it; the copy is
 * created without naming a parent, so it needs its own Destroy. Touches are passed to the
 * controller first, and only then is the finger hidden.
 */
#include "screens/guide_screen.h"

#include "gameplay/game_play.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"

using namespace engine;

ENGINE_COMPONENT(GuideScreen, "GuideScreen") {
  t.Field("GuideTemplate", &GuideScreen::GuideTemplate);
  t.Field("Guide", &GuideScreen::Guide);
}

GameObject* GuideScreen::GuideChild(const char* path) const {
  // Null before Start has run, without a template, or when no child has that path, so callers test
  // the result.
  if (!Guide) return nullptr;
  Transform* child = Guide->transform().Find(path);
  return child ? &child->gameObject() : nullptr;
}

void GuideScreen::Start() {
  if (!GuideTemplate) return;
  Guide = Instantiate(*GuideTemplate, Vector3{0, 0, 0}, Quaternion::Identity());
  Guide->SetActive(true);
  if (GameObject* step = GuideChild("Step1")) step->SetActive(true);
  if (GameObject* step = GuideChild("Step2")) step->SetActive(false);
}

void GuideScreen::OnDestroy() {
  // The override replaces the base class's OnDestroy, which therefore has to be called explicitly.
  UISingletonScreen<GuideScreen>::OnDestroy();
  if (Guide) Destroy(Guide.Get());
}

void GuideScreen::OnPointerDown(PointerEventData& eventData) {
  if (GamePlay::Instance) GamePlay::Instance->OnPointerDown(eventData);
  if (GameObject* finger = GuideChild("Step1/finger")) finger->SetActive(false);
}

void GuideScreen::OnPointerUp(PointerEventData& eventData) {
  if (GamePlay::Instance) GamePlay::Instance->OnPointerUp(eventData);
}

void GuideScreen::SetInControl(bool inControl) {
  if (Image* image = GetComponent<Image>()) image->SetEnabled(inControl);
}
