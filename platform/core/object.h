#pragma once
// Base of everything that lives in a scene, and handles that notice when it is gone.
//
// Every Object takes a slot in a process-wide table. Destroying the object bumps the slot's
// generation, so a Ref taken earlier compares equal to none from then on, even if the slot is
// reused by a later object.
#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
  uint32_t slot = 0;  // 0 is never used: a default id names nothing
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  // True until the object is freed (after its deferred destruction has completed).
  static bool IsLive(ObjectId id);

 protected:
  Object();

 private:
  ObjectId id_;
};

// Untyped part of Ref, shared by every Ref<T> so tables of fields can handle any of them.
class RefBase {
 public:
  constexpr RefBase() = default;
  explicit RefBase(Object* o) : ptr_(o), id_(o ? o->Id() : ObjectId{}) {}

  Object* GetObject() const { return ptr_ && Object::IsLive(id_) ? ptr_ : nullptr; }
  void Reset(Object* o) {
    ptr_ = o;
    id_ = o ? o->Id() : ObjectId{};
  }
  explicit operator bool() const { return GetObject() != nullptr; }

 protected:
  Object* ptr_ = nullptr;
  ObjectId id_;
};

// A handle to an object or component. Compares equal to nullptr once the target is destroyed.
template <class T>
class Ref : public RefBase {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : RefBase(o.Get()) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
