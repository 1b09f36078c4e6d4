#pragma once
// Renderer: base of every component that draws (meshes, lines, sprites, particles). It is drawn
// while it is enabled on an active object of a live scene; switching it off hides it and changes
// nothing else.
//
// Materials: `sharedMaterial` is the material as authored, possibly shared with many renderers.
// material() gives this renderer a copy of its own on first use (and the same copy afterwards),
// so that changing it changes this renderer only. Assigning `sharedMaterial` directly shares
// again; the next material() call then copies the new one.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;
  bool receiveShadows = true;
  // Among transparent things, higher orders are drawn later (on top).
  int sortingOrder = 0;

  // This renderer's own copy of its material (a default material if it has none).
  std::shared_ptr<Material> material();
  // Makes `m` this renderer's own material: material() returns it without copying.
  void SetMaterial(std::shared_ptr<Material> m);
  // Whether the current material is this renderer's own copy.
  bool hasOwnMaterial() const { return sharedMaterial && sharedMaterial == own_; }

  // Enter and leave the render world; a derived renderer that overrides them calls these.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer() = default;

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace engine
