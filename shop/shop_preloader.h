#pragma once
// Reads what opening the shop needs from disk when the main scene starts, while the launch splash
// still shows, so that the first opening of a session costs no more than the later ones: the
// templates the shop's scene places (its canvas, with the art they refer to) and the icons of its
// cells. The asset store keeps them for the rest of the session.
#include "platform/core/component.h"

class ShopPreloader : public engine::Component {
 public:
  void Start() override;
};
