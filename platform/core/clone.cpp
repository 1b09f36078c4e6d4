/*
 * Copies object trees in two passes. The first creates every object and component and records
 * which copy belongs to which original; the second copies the component fields, using that record
 * to redirect references. The order matters because a field may refer to an object that comes
 * later in the tree. An engine creation batch spans both passes, so copies do not wake up with
 * half-filled fields.
 */
#include "platform/core/clone.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// A component whose fields wait for the second pass.
struct ComponentPair {
  const ComponentType* type;
  const Component* src;
  Component* dst;
};

// Creates the copy of one object and then, recursively, of its children, filling the map and the
// pairs. Component fields are still at their constructor defaults when it returns.
GameObject* CopyObject(const GameObject& original, Scene* scene, Transform* parent, CloneMap& map,
                       std::vector<ComponentPair>& pairs) {
  const ComponentRegistry& registry = ComponentRegistry::Get();
  const ComponentType* transformType = registry.TypeOf(original.transform());
  // Keeps the original's transform type where the registry can make one, and otherwise falls back
  // to a plain Transform.
  std::unique_ptr<Transform> transform =
      transformType && transformType->makeTransform ? transformType->makeTransform() : std::make_unique<Transform>();
  GameObject* copy = GameObject::CreateWithTransform(std::move(transform), original.name(), scene);
  copy->SetLayer(original.layer());
  copy->SetTag(original.tag());
  copy->SetActive(original.activeSelf());
  if (parent) copy->transform().SetParent(parent, false);
  copy->transform().CopyPlacementFrom(original.transform());
  map.map[&original] = copy;
  // Transforms are mapped as well as objects, so references to a transform inside the hierarchy
  // are redirected too.
  map.map[&original.transform()] = &copy->transform();

  const auto& components = original.components();
  for (size_t i = 1; i < components.size(); ++i) {
    const Component& c = *components[i];
    const ComponentType* type = registry.TypeOf(c);
    if (!type || !type->add) {
      Debug::LogError("clone of \"" + original.name() + "\": a component of unregistered type " +
                      typeid(c).name() + " is left out");
      continue;
    }
    Component* added = type->add(*copy);
    added->SetEnabled(c.enabled());
    map.map[&c] = added;
    pairs.push_back({type, &c, added});
  }
  for (int i = 0; i < original.transform().childCount(); ++i)
    CopyObject(original.transform().GetChild(i)->gameObject(), scene, &copy->transform(), map, pairs);
  return copy;
}

GameObject* Clone(const GameObject& original, Scene* scene, Transform* parent) {
  Engine& engine = Engine::Current();
  Engine::CreationBatch batch(engine);
  CloneMap map;
  std::vector<ComponentPair> pairs;
  GameObject* root = CopyObject(original, scene, parent, map, pairs);
  // Only the root is renamed; the children keep their names.
  root->SetName(original.name() + "(Clone)");
  for (const ComponentPair& p : pairs) CopyComponentFields(*p.type, *p.src, *p.dst, map);
  return root;
}

}  // namespace

// Types that hold no references are copied whole. The others are taken apart down to the single
// references: in a list of two, one pointing inside the hierarchy and one outside, the first is
// redirected and the second kept.
void CopyFieldValue(const TypeDesc& type, const void* src, void* dst, const CloneMap& map) {
  if (!type.holdsRefs) {
    type.copyValue(src, dst);
    return;
  }
  switch (type.kind) {
    case FieldKind::ObjectRef: {
      const auto& from = *static_cast<const RefBase*>(src);
      // Remap returns whatever is not in the map unchanged, null included.
      static_cast<RefBase*>(dst)->Reset(map.Remap(from.GetObject()));
      return;
    }
    case FieldKind::List: {
      void* from = const_cast<void*>(src);  // read only; the list ops take one pointer type
      const size_t n = type.list.size(from);
      // The destination takes the source's length first, so that each index below exists in both
      // lists and leftover default elements are dropped.
      type.list.resize(dst, n);
      for (size_t i = 0; i < n; ++i) CopyFieldValue(*type.element, type.list.at(from, i), type.list.at(dst, i), map);
      return;
    }
    case FieldKind::Struct:
      for (const FieldDesc& f : type.structInfo->fields)
        CopyFieldValue(*f.type, f.access(const_cast<void*>(src)), f.access(dst), map);
      return;
    default:
      type.copyValue(src, dst);
  }
}

// Both components must be of the given type, since its accessors are applied to each as raw
// memory.
void CopyComponentFields(const ComponentType& type, const Component& src, Component& dst, const CloneMap& map) {
  void* from = static_cast<void*>(const_cast<Component*>(&src));
  void* to = static_cast<void*>(&dst);
  for (const FieldDesc* f : type.Fields()) CopyFieldValue(*f->type, f->access(from), f->access(to), map);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  // With a parent, the copy joins the parent's scene, whichever scene is active.
  Scene* scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().GetActiveScene();
  return Clone(original, scene, parent);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Engine& engine = Engine::Current();
  Engine::CreationBatch batch(engine);  // placed before it wakes up
  GameObject* copy = Instantiate(original, parent);
  copy->transform().SetPositionAndRotation(position, rotation);
  return copy;
}

GameObject* InstantiateInScene(const GameObject& original, Scene& scene) { return Clone(original, &scene, nullptr); }

}  // namespace engine
