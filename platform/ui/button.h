#pragma once
// Button: a widget that runs its click bindings and listeners when clicked while interactable.
//
// Content binds clicks by handler name: each binding names a target object, optionally the
// component type on it, and a handler registered in that type's field table
// (t.Handler("OnClickUndo", ...)). Without a type, the first component of the target whose type
// has the handler is called. A binding that cannot be resolved logs an error naming the button
// and does nothing. Code adds listeners, which run after the bindings.
//
// The button tints its target graphic (by default the graphic on its own object): pressed while
// the pointer is down on it, disabled while it is not interactable (its own flag, or a canvas
// group above it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {


struct ClickBinding {
  Ref<GameObject> target;
  std::string component;  // registered type name; empty: the first component with the handler
  std::string handler;
};

}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::ClickBinding);

namespace engine {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  const Color& normalColor() const { return normalColor_; }
  const Color& pressedColor() const { return pressedColor_; }
  const Color& disabledColor() const { return disabledColor_; }
  void SetNormalColor(const Color& c);
  void SetPressedColor(const Color& c);
  void SetDisabledColor(const Color& c);

  const std::vector<ClickBinding>& clickBindings() const { return onClick_; }
  void AddClickBinding(ClickBinding binding) { onClick_.push_back(std::move(binding)); }

  using Listener = std::function<void()>;
  int AddClickListener(Listener listener);
  void RemoveClickListener(int id);
  void RemoveAllClickListeners() { listeners_.clear(); }

  // What a click does: the bindings in order, then the listeners. Callers check interactability.
  void Press();

  bool isPressed() const { return pressed_; }
  // Applies the tint of the current state to the target graphic.
  void RefreshTint();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

  static void DescribeFields(FieldTableFor<Button>& t);

 private:
  void RunBinding(const ClickBinding& binding, size_t index) const;

  struct ListenerEntry {
    int id;
    Listener fn;
  };

  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<ClickBinding> onClick_;
  std::vector<ListenerEntry> listeners_;
  int nextListenerId_ = 1;
  bool pressed_ = false;
};

}  // namespace engine
