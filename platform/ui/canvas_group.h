#pragma once
// CanvasGroup: settings shared by a widget and everything below it.
//
// alpha multiplies the drawn alpha of every graphic below (groups nest by multiplying);
// interactable false makes every button below not interactable; blocksRaycasts false lets the
// pointer pass through every graphic below, to whatever lies beneath.
#include "platform/core/component.h"

namespace engine {

template <class T>
class FieldTableFor;

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Whether every enabled group on obj and above it allows interaction.
  static bool GroupsAllowInteraction(const GameObject& obj);

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeFields(FieldTableFor<CanvasGroup>& t);

 private:
  void RefreshButtonsBelow() const;

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
