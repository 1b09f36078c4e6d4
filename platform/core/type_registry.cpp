/*
 * Looks up component types by name or C++ type, and through them their fields, handlers and base
 * types. Bases are linked by type_index and resolved only when asked for, so a derived type may
 * register before its base. The registry owns the descriptions and removes none, so pointers to
 * them stay valid as long as it lives.
 */
#include "platform/core/type_registry.h"

#include "platform/core/log.h"

namespace engine {

const std::string* EnumInfo::NameOf(int value) const {
  for (const auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

std::optional<int> EnumInfo::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : values)
    if (n == name) return v;
  return std::nullopt;
}

std::vector<std::string> EnumInfo::Names() const {
  std::vector<std::string> names;
  for (const auto& [n, v] : values) names.push_back(n);
  return names;
}

const ComponentType* ComponentType::Base() const { return ComponentRegistry::Get().Find(baseType); }

// The list is built once, so the first call must come after the base types are registered; a base
// added later would stay missing. It points into ownFields, which must not grow afterwards.
const std::vector<const FieldDesc*>& ComponentType::Fields() const {
  if (!resolved_) {
    if (const ComponentType* base = Base()) allFields_ = base->Fields();
    for (const FieldDesc& f : ownFields) allFields_.push_back(&f);
    resolved_ = true;
  }
  return allFields_;
}

const FieldDesc* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldDesc* f : Fields())
    if (f->name == fieldName) return f;
  return nullptr;
}

// Searches from the derived type upwards, so a derived handler hides a base one of the same name.
const MethodDesc* ComponentType::FindMethod(std::string_view methodName) const {
  for (const ComponentType* t = this; t; t = t->Base())
    for (const MethodDesc& m : t->ownMethods)
      if (m.name == methodName) return &m;
  return nullptr;
}

bool ComponentType::IsA(std::type_index other) const {
  for (const ComponentType* t = this; t; t = t->Base())
    if (t->type == other) return true;
  return false;
}

// Made on first use, so static registrations can run in any order across source files.
ComponentRegistry& ComponentRegistry::Get() {
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  if (byName_.count(type->name) || byType_.count(type->type)) {
    Debug::LogError("component type \"" + type->name + "\" registered twice");
    return false;
  }
  // The maps take the raw pointer before the move below empties the unique_ptr.
  byName_[type->name] = type.get();
  byType_.emplace(type->type, type.get());
  types_.push_back(std::move(type));
  return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

bool ComponentRegistry::Call(Component& c, std::string_view method) const {
  const ComponentType* type = TypeOf(c);
  const MethodDesc* m = type ? type->FindMethod(method) : nullptr;
  if (!m) return false;
  m->call(c);
  return true;
}

std::string RefTargetName(const RefTarget& target) {
  if (target.isGameObject) return "GameObject";
  if (const ComponentType* t = ComponentRegistry::Get().Find(target.type)) return t->name;
  // An unregistered type falls back to the compiler's own name for it.
  return target.type.name();
}

}  // namespace engine
