/*
 * Keeps the settings of box, sphere and capsule colliders and turns them into shapes in world
 * units. Enabling a collider hands it to the PhysicsWorld and disabling takes it out; `record_`
 * tells whether it is in there. Setters store the new value first and then report the change,
 * because the rebuild reads the settings back through Shape(). Sizes and scales are taken as
 * absolute values, so mirrored objects get ordinary shapes.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_world.h"

ENGINE_DEFINE_ENUM(engine::CapsuleDirection, "CapsuleDirection",
                   {{"X", engine::CapsuleDirection::X}, {"Y", engine::CapsuleDirection::Y}, {"Z", engine::CapsuleDirection::Z}});

namespace engine {
namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float LargestOf(const Vector3& v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

// A friend of the collider classes, so that it can name their private fields for the field tables.
struct ColliderFields {
  static void Describe(FieldTableFor<Collider>& t) {
    t.Field("center", &Collider::center_);
    t.Field("isTrigger", &Collider::isTrigger_);
  }
  static void Describe(FieldTableFor<BoxCollider>& t) { t.Field("size", &BoxCollider::size_); }
  static void Describe(FieldTableFor<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius_); }
  static void Describe(FieldTableFor<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius_);
    t.Field("height", &CapsuleCollider::height_);
    t.Field("direction", &CapsuleCollider::direction_);
  }
};

ENGINE_COMPONENT(Collider, "Collider") { ColliderFields::Describe(t); }
ENGINE_COMPONENT_DERIVED(BoxCollider, Collider, "BoxCollider") { ColliderFields::Describe(t); }
ENGINE_COMPONENT_DERIVED(SphereCollider, Collider, "SphereCollider") { ColliderFields::Describe(t); }
ENGINE_COMPONENT_DERIVED(CapsuleCollider, Collider, "CapsuleCollider") { ColliderFields::Describe(t); }

Collider::~Collider() {
  // Normally gone from the world already (OnDisable); this keeps the world from pointing here.
  if (!record_) return;
  // The engine or the module may be gone by now, so both are looked up in ways that can come back
  // empty.
  if (Engine* engine = Engine::CurrentOrNull())
    if (PhysicsWorld* world = engine->FindModule<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  if (record_) PhysicsWorld::Current().RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (record_) PhysicsWorld::Current().ColliderChanged(*this, true);
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

// While the collider is out of the world there is nothing to rebuild; its shape is built from the
// stored values when it is added.
void Collider::ShapeChanged() {
  if (record_) PhysicsWorld::Current().ColliderChanged(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
  return record_ && record_->body ? record_->body->rigidbody : nullptr;
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = size;
  ShapeChanged();
}

ShapeSpec BoxCollider::Shape(const Vector3& lossyScale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Box;
  // Size (1, 2, 1) at scale (-2, 1, 1) gives half extents (1, 1, 0.5).
  s.halfExtents = Abs(Vector3::Scale(size_, lossyScale)) * 0.5f;
  return s;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

ShapeSpec SphereCollider::Shape(const Vector3& lossyScale) const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Sphere;
  s.radius = std::fabs(radius_) * LargestOf(Abs(lossyScale));
  return s;
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}

ShapeSpec CapsuleCollider::Shape(const Vector3& lossyScale) const {
  const Vector3 scale = Abs(lossyScale);
  // The enum values 0, 1 and 2 double as indices into the scale vector.
  const int axis = static_cast<int>(direction_);
  float across = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, scale[i]);
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.axis = direction_;
  // The wider of the two cross axes scales the radius. Radius 0.5 and height 2 along Y at scale
  // (1, 3, 2) give radius 1 and height 6. A height below the diameter passes through here;
  // MakeShape turns it into a sphere.
  s.radius = std::fabs(radius_) * across;
  s.height = std::fabs(height_) * scale[axis];
  return s;
}

}  // namespace engine
