/*
 * Walks, clears and extends transform hierarchies and changes single axes of position and scale.
 * The axis setters go through one helper that reads the whole vector, replaces one component and
 * writes it back; the offset versions read the current value and pass the sum to a setter.
 * Returned transforms are plain pointers to live objects, which the caller doesn't own.
 */
#include "presentation/transform_extension.h"

#include "platform/core/clone.h"
#include "platform/core/engine.h"

using engine::Transform;
using engine::Vector3;

void TransformExtension::DestroyChildren(Transform& trans) {
  for (int i = 0; i < trans.childCount(); ++i) engine::Destroy(&trans.GetChild(i)->gameObject());
}

std::vector<Transform*> TransformExtension::GetAllChildren(Transform& root) {
  std::vector<Transform*> out;
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    // Children go on in index order and come off last first: a root with A and B, where A holds
    // A1, gives root, B, A, A1.
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
  }
  return out;
}

Transform* TransformExtension::AddChildFromTemplate(Transform& trans, const engine::GameObject& templ,
                                                    const std::string& name) {
  engine::GameObject* clone = engine::Instantiate(templ, &trans);
  // An empty name leaves the one Instantiate gave.
  if (!name.empty()) clone->SetName(name);
  return &clone->transform();
}

namespace {
// get and set are member functions of Transform and must belong to the same property; otherwise
// the two untouched axes of one would overwrite those of the other.
template <class Get, class Set>
void SetComponent(Transform& t, int axis, float v, Get get, Set set) {
  Vector3 p = (t.*get)();
  p[axis] = v;
  (t.*set)(p);
}
}  // namespace

void TransformExtension::SetWorldX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::position, &Transform::SetPosition); }
void TransformExtension::SetWorldY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::position, &Transform::SetPosition); }
void TransformExtension::SetWorldZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::position, &Transform::SetPosition); }
void TransformExtension::SetLocalX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::localPosition, &Transform::SetLocalPosition); }
void TransformExtension::SetLocalY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::localPosition, &Transform::SetLocalPosition); }
void TransformExtension::SetLocalZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::localPosition, &Transform::SetLocalPosition); }
void TransformExtension::SetScaleX(Transform& t, float v) { SetComponent(t, 0, v, &Transform::localScale, &Transform::SetLocalScale); }
void TransformExtension::SetScaleY(Transform& t, float v) { SetComponent(t, 1, v, &Transform::localScale, &Transform::SetLocalScale); }
void TransformExtension::SetScaleZ(Transform& t, float v) { SetComponent(t, 2, v, &Transform::localScale, &Transform::SetLocalScale); }
// A relative move: x = 2 with d = 0.5 gives 2.5, and repeated calls add up.
void TransformExtension::SetLocalXOffset(Transform& t, float d) { SetLocalX(t, t.localPosition().x + d); }
void TransformExtension::SetLocalYOffset(Transform& t, float d) { SetLocalY(t, t.localPosition().y + d); }
void TransformExtension::SetLocalZOffset(Transform& t, float d) { SetLocalZ(t, t.localPosition().z + d); }
void TransformExtension::SetWorldYOffset(Transform& t, float d) { SetWorldY(t, t.position().y + d); }
