/*
 * Runs what a click on a button does and keeps its graphic tinted to match its state. Pointer down
 * and up set and clear the pressed flag; a click goes on to Press if interaction is allowed. Press
 * runs the bindings, looked up by name in the type registry, and then the listeners added by code.
 * Changes to the flags, colors or graphic made through the setters end in RefreshTint, so the look
 * follows at once.
 */
#include "platform/ui/button.h"

#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

ENGINE_DEFINE_STRUCT(engine::ClickBinding, "ClickBinding") {
  t.Field("target", &engine::ClickBinding::target);
  t.Field("component", &engine::ClickBinding::component);
  t.Field("handler", &engine::ClickBinding::handler);
}

namespace engine {
namespace {

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  // Climbs to the root, putting each parent in front: Ok under Panel under Canvas gives
  // "Canvas/Panel/Ok".
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

void Button::SetInteractable(bool on) {
  interactable_ = on;
  RefreshTint();
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject()); }

void Button::SetTargetGraphic(Graphic* graphic) {
  // A graphic the button lets go of returns to white, or it would keep the last state's tint.
  if (Graphic* old = targetGraphic_.Get(); old && old != graphic) old->SetTint(Color::White());
  targetGraphic_ = graphic;
  RefreshTint();
}

void Button::SetNormalColor(const Color& c) {
  normalColor_ = c;
  RefreshTint();
}

void Button::SetPressedColor(const Color& c) {
  pressedColor_ = c;
  RefreshTint();
}

void Button::SetDisabledColor(const Color& c) {
  disabledColor_ = c;
  RefreshTint();
}

int Button::AddClickListener(Listener listener) {
  // Ids count up and are not handed out again by removal, so a stale id cannot remove a later
  // listener.
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Button::RemoveClickListener(int id) {
  std::erase_if(listeners_, [id](const ListenerEntry& l) { return l.id == id; });
}

void Button::Press() {
  // Copies: a handler may change the bindings or listeners while they run.
  const std::vector<ClickBinding> bindings = onClick_;
  for (size_t i = 0; i < bindings.size(); ++i) RunBinding(bindings[i], i);
  // Copied after the bindings have run, so a listener that a binding adds is called in this same
  // click.
  const std::vector<ListenerEntry> listeners = listeners_;
  for (const ListenerEntry& l : listeners) l.fn();
}

void Button::RunBinding(const ClickBinding& binding, size_t index) const {
  const auto fail = [&](const std::string& why) {
    Debug::LogError(Concat("button \"", PathOf(gameObject()), "\", click binding ", index, ": ", why));
  };
  GameObject* target = binding.target.Get();
  if (!target) return fail("its target object is missing");
  const ComponentRegistry& registry = ComponentRegistry::Get();
  const ComponentType* wanted = nullptr;
  if (!binding.component.empty()) {
    wanted = registry.Find(binding.component);
    if (!wanted) return fail(Concat("no component type \"", binding.component, "\""));
  }
  for (const auto& c : target->components()) {
    const ComponentType* type = registry.TypeOf(*c);
    // Without a component name, the registered components are tried in order until one has the
    // handler.
    if (!type || (wanted && !type->IsA(wanted->type))) continue;
    if (type->FindMethod(binding.handler)) {
      registry.Call(*c, binding.handler);
      // One binding makes one call. Returning here also keeps the loop off a component list that
      // the handler may have changed.
      return;
    }
    if (wanted) break;  // the named component is there but lacks the handler
  }
  fail(Concat("no handler \"", binding.handler, "\" on ",
              wanted ? Concat("component \"", binding.component, "\" of ") : std::string(), "\"",
              PathOf(*target), "\""));
}

void Button::RefreshTint() {
  Graphic* g = targetGraphic_.Get();
  if (!g) return;
  // Disabled outranks pressed, so a button switched off while held shows the disabled color.
  if (!IsInteractable()) g->SetTint(disabledColor_);
  else if (pressed_) g->SetTint(pressedColor_);
  else g->SetTint(normalColor_);
}

void Button::Awake() {
  // A graphic that is already set is kept; the one on the button's own object is only the default.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Button::OnEnable() { RefreshTint(); }

void Button::OnDisable() {
  // Cleared so that a button disabled while held does not come back looking pressed.
  pressed_ = false;
  RefreshTint();
}

void Button::OnPointerDown(PointerEventData&) {
  // Set even when the button is not interactable: the tint stays disabled, but a refresh after
  // interaction is allowed again shows it as pressed.
  pressed_ = true;
  RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) Press();
}

void Button::DescribeFields(FieldTableFor<Button>& t) {
  t.Field("interactable", &Button::interactable_);
  t.Field("targetGraphic", &Button::targetGraphic_);
  t.Field("normalColor", &Button::normalColor_);
  t.Field("pressedColor", &Button::pressedColor_);
  t.Field("disabledColor", &Button::disabledColor_);
  t.Field("onClick", &Button::onClick_);
}

}  // namespace engine

// The field table is filled by a static member because the fields are private to the class.
ENGINE_COMPONENT(engine::Button, "Button") { engine::Button::DescribeFields(t); }
