/*
 * Stores each object's local placement and works out world values from it up the parent chain.
 * Changing a local value marks the whole subtree dirty, and a matrix is rebuilt only when next
 * asked for, so code that writes the local fields directly must call MarkDirty afterwards. World
 * setters convert into the parent's space and go through the local ones. An object without a
 * parent is listed in its scene's roots instead of a parent's children.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

// Walks the subtree even if this node is already dirty: hasChanged may have been cleared since,
// without the matrix being read, and must be set again.
void Transform::MarkDirty() {
  dirty_ = true;
  hasChanged = true;
  for (Transform* c : children_) c->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  // MarkDirty runs downwards, so a clean node has clean ancestors and its matrix can be returned
  // without checking them.
  if (dirty_) {
    const Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // The setters store normalised rotations, so this one is normalised before its bytes are
  // compared.
  const Quaternion r = q.Normalized();
  // Writing back the very same placement (a body at rest, a pose read and written again) moves
  // nothing: the kept matrix stays valid.
  if (std::memcmp(&p, &localPosition_, sizeof p) == 0 && std::memcmp(&r, &localRotation_, sizeof r) == 0) return;
  localPosition_ = p;
  localRotation_ = r;
  MarkDirty();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  return (parent_->rotation() * localRotation_).Normalized();
}

// Multiplies axis by axis and ignores the rotations in between, so it is only approximate for a
// rotated child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Vector3::Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (!parent_) {
    SetLocalPositionAndRotation(p, q);
    return;
  }
  SetLocalPositionAndRotation(parent_->worldToLocalMatrix().MultiplyPoint3x4(p),
                              Quaternion::Inverse(parent_->rotation()) * q);
}

void Transform::SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v, Vector3::Up())); }

void Transform::SetUp(const Vector3& v) {
  // Keep the heading as far as the new up allows; right = up x forward in this space.
  const Vector3 r = Vector3::Cross(v, forward());
  // The new up lies along the current forward (or is zero), so there is no heading to keep.
  if (r.SqrMagnitude() < 1e-12f) {
    SetRotation(Quaternion::FromToRotation(up(), v) * rotation());
    return;
  }
  // With v = (0,1,0) and a forward of (0,0,1), r is (1,0,0) and r x v gives (0,0,1) again.
  SetRotation(Quaternion::LookRotation(Vector3::Cross(r, v), v));
}

void Transform::SetRight(const Vector3& v) {
  // Keep the object's up as far as the new right allows.
  const Vector3 f = Vector3::Cross(v, up());
  if (f.SqrMagnitude() < 1e-12f) {
    SetRotation(Quaternion::FromToRotation(right(), v) * rotation());
    return;
  }
  SetRotation(Quaternion::LookRotation(f, Vector3::Cross(f, v)));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::CopyPlacementFrom(const Transform& other) {
  SetLocalPositionAndRotation(other.localPosition_, other.localRotation_);
  SetLocalScale(other.localScale_);
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
  }
  const Scene* scene = gameObject().scene();
  if (!scene) return 0;
  const auto& roots = scene->rootObjects();
  return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

// The index counts places after this object is taken out, and is clamped to them. Moving A to 2 in
// A, B, C leaves B, C, and inserting at 2 gives B, C, A.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    auto& roots = gameObject().scene()->roots_;
    roots.erase(std::find(roots.begin(), roots.end(), &gameObject()));
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &gameObject());
    return;
  }
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Matches one name per level and backtracks: for "a/b" with two children named "a", the second is
// tried when the first has no "b".
Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants as the new parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    parent_ = nullptr;
  } else if (Scene* scene = gameObject().scene()) {
    scene->RemoveRoot(&gameObject());
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
  // World values must be read before detaching, while the old parent chain still stands.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  DetachFromParent();
  GameObject& go = gameObject();
  Scene* targetScene = newParent ? newParent->gameObject().scene() : go.scene();
  // Descendants belong to the same scene as their top object, so the whole subtree takes the new
  // scene.
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = targetScene;
    for (Transform* c : t->children_) stack.push_back(c);
  }
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else if (targetScene) {
    targetScene->AddRoot(&go);
  }

  if (worldPositionStays) {
    if (newParent) {
      localPosition_ = newParent->worldToLocalMatrix().MultiplyPoint3x4(worldPos);
      localRotation_ = (Quaternion::Inverse(newParent->rotation()) * worldRot).Normalized();
      const Vector3 ps = newParent->lossyScale();
      // Divides out the parent's scale: a world scale of 6 under a parent scale of 2 becomes 3. An
      // axis the parent flattens to 0 cannot be restored and gets 0.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values stay, as the world matrix now depends on another parent.
  MarkDirty();
  Engine::Current().RefreshActive(go);
}

}  // namespace engine

#include "platform/core/type_registry.h"

// Placement is copied and read by the clone and template code directly, not as fields.
ENGINE_COMPONENT(engine::Transform, "Transform") {}
