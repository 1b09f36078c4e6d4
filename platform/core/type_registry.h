#pragma once
// The registry of component types and their authored fields.
//
// Each component type declares, once, its type name, how to add it to an object and the fields
// content may set. The same table reads templates, copies fields when a hierarchy is cloned and
// writes a hierarchy back out. Fields not in the table are runtime state: a clone starts them at
// the constructor's defaults.
//
//   // in vehicle.cpp
//   ENGINE_COMPONENT(Vehicle, "Vandrel.Game.Vehicle") {
//     t.Field("car", &Vehicle::car);
//     t.Field("_rigidbody", &Vehicle::_rigidbody);
//   }
//   ENGINE_COMPONENT_DERIVED(CarSkinMaterial, CarSkin, "CarSkinMaterial") { ... }
//
// Value kinds: int, float, double, bool, string, enums (declared with ENGINE_DECLARE_ENUM), vectors,
// quaternions, colours, rectangles, curves, plain records (ENGINE_DECLARE_STRUCT), std::vector and
// std::array of any of these, Ref<GameObject / Transform / component> and std::shared_ptr<asset>.
// Records read from documents also take std::optional (given or not), std::variant (a member of
// several shapes) and NamedValues (an object of values by name); these hold no references, as
// documents have none. Record fields carry limits (required, non-empty, a range of numbers) that
// every reader checks.
// Handlers (methods without arguments) are registered by name for buttons and animation events.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/math/quaternion.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace engine {

enum class FieldKind : uint8_t {
  Int, Float, Double, Bool, String, Enum, Vector2, Vector3, Vector4, Quaternion, Color, Rect, Curve,
  ObjectRef, Asset, Struct, List, Optional, Variant, Map
};

// An object of values by name, in document order (a script's preferences, layer names by number).
template <class V>
using NamedValues = std::vector<std::pair<std::string, V>>;

// The numbers a field accepts: min to max, or with aboveMin min itself excluded (sizes, frame times).
struct NumberRange {
  double min = 0, max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;
  bool Contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

// What content must give for a field beyond its type; every reader of content checks it.
struct FieldLimits {
  bool required = false;              // the member must be given
  bool nonEmpty = false;              // a string, list or object with something in it
  std::optional<NumberRange> range;   // every number in the value: a vector's parts, a list's elements
};

struct EnumInfo {
  std::string typeName;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int value) const;
  std::optional<int> ValueOf(std::string_view name) const;
  std::vector<std::string> Names() const;
};

struct TypeDesc;

struct FieldDesc {
  std::string name;
  const TypeDesc* type = nullptr;
  // Address of the field inside its owner (a Component* for component fields, the record for
  // fields of a plain record), both passed as void*.
  std::function<void*(void*)> access;
  FieldLimits limits;
};

struct StructInfo {
  std::string typeName;
  std::vector<FieldDesc> fields;
  // When not empty, exactly one of these members must be given (a step that is one of several kinds).
  std::vector<std::string> exactlyOneOf;
};

struct ListOps {
  size_t (*size)(const void* list);
  void (*resize)(void* list, size_t n);  // nothing for a std::array
  void* (*at)(void* list, size_t i);
};

struct OptionalOps {
  bool (*has)(const void* optional);
  void* (*emplace)(void* optional);  // a default value, to be read into
  void (*reset)(void* optional);
  const void* (*value)(const void* optional);
};

struct VariantOps {
  size_t (*index)(const void* variant);
  void* (*emplace)(void* variant, size_t alternative);  // a default value of that alternative
  const void* (*value)(const void* variant);              // the alternative it holds
};

struct MapOps {
  size_t (*size)(const void* map);
  void (*clear)(void* map);
  void* (*append)(void* map, const std::string& name);  // a default value under that name
  const std::string& (*nameAt)(const void* map, size_t i);
  const void* (*valueAt)(const void* map, size_t i);
};

// What a Ref field may point at.
struct RefTarget {
  std::type_index type = std::type_index(typeid(void));  // GameObject, Transform or a component type
  bool isGameObject = false;
  Object* (*findOn)(GameObject& go) = nullptr;  // the matching object on go, or nullptr
  bool (*accepts)(Object* o) = nullptr;
};

struct TypeDesc {
  FieldKind kind = FieldKind::Int;
  std::string typeName;
  void (*copyValue)(const void* src, void* dst) = nullptr;  // plain assignment
  bool holdsRefs = false;                                    // needs remapping when cloned
  const EnumInfo* enumInfo = nullptr;
  const StructInfo* structInfo = nullptr;
  const TypeDesc* element = nullptr;  // List, Optional, Map: the element's type
  ListOps list{};
  size_t fixedCount = 0;              // List of a std::array: its size
  OptionalOps optional{};
  std::vector<const TypeDesc*> alternatives;  // Variant, in the order they are tried
  VariantOps variant{};
  MapOps map{};
  RefTarget ref;                      // ObjectRef
  std::string assetType;              // Asset: the asset class's kAssetType
  // Asset: reads the field as a base pointer, and stores one if it is of the field's class.
  std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;
  bool (*setAsset)(void* field, const std::shared_ptr<Asset>& asset) = nullptr;
};

// Trait specialisations (made by the ENGINE_DECLARE_* macros) describe enums and records.
template <class E> struct EnumTraits;
template <class S> struct StructTraits;

template <class M>
const TypeDesc& TypeDescOf();
template <class T>
class FieldTableFor;

struct MethodDesc {
  std::string name;
  std::function<void(Component&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::type_index baseType = std::type_index(typeid(void));
  // Adds a new instance to an object (constructor defaults, no fields set).
  std::function<Component*(GameObject&)> add;
  // For transform types, which an object is created with instead: makes a fresh one.
  std::function<std::unique_ptr<Transform>()> makeTransform;
  std::vector<FieldDesc> ownFields;
  std::vector<MethodDesc> ownMethods;

  // The base type's fields first, then this type's.
  const std::vector<const FieldDesc*>& Fields() const;
  const FieldDesc* FindField(std::string_view fieldName) const;
  const MethodDesc* FindMethod(std::string_view methodName) const;
  bool IsA(std::type_index other) const;
  const ComponentType* Base() const;

 private:
  mutable std::vector<const FieldDesc*> allFields_;
  mutable bool resolved_ = false;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Get();

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
  std::vector<const ComponentType*> All() const;

  template <class T, class Base = Component>
  bool Register(std::string name, void (*describe)(FieldTableFor<T>&));

  // Calls the named handler of the component's type (or a base type); false if there is none.
  bool Call(Component& c, std::string_view method) const;

 private:
  bool Add(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

// Passed to a component type's describe function.
template <class T>
class FieldTableFor {
 public:
  explicit FieldTableFor(ComponentType& type) : type_(type) {}

  template <class M, class Owner>
  FieldTableFor& Field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to this type");
    type_.ownFields.push_back({std::move(name), &TypeDescOf<M>(), [member](void* owner) -> void* {
                                 T* self = static_cast<T*>(static_cast<Component*>(owner));
                                 return &(static_cast<Owner*>(self)->*member);
                               }, {}});
    return *this;
  }

  template <class Owner>
  FieldTableFor& Handler(std::string name, void (Owner::*method)()) {
    static_assert(std::is_base_of_v<Owner, T>, "the handler must belong to this type");
    type_.ownMethods.push_back({std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  // A handler that adapts a call by name to a method taking arguments the caller cannot give.
  FieldTableFor& Handler(std::string name, void (*fn)(T&)) {
    type_.ownMethods.push_back({std::move(name), [fn](Component& c) { fn(static_cast<T&>(c)); }});
    return *this;
  }

 private:
  ComponentType& type_;
};

// Returned by StructTable::Field to add the field's limits: t.Field("size", &Wall::size).Above(0, 200).
class FieldRule {
 public:
  explicit FieldRule(FieldLimits& limits) : limits_(limits) {}
  FieldRule& Required() {
    limits_.required = true;
    return *this;
  }
  FieldRule& NonEmpty() {
    limits_.nonEmpty = true;
    return *this;
  }
  FieldRule& Range(double min, double max) {
    limits_.range = NumberRange{min, max, false};
    return *this;
  }
  FieldRule& AtLeast(double min) { return Range(min, std::numeric_limits<double>::infinity()); }
  FieldRule& Above(double min, double max = std::numeric_limits<double>::infinity()) {
    limits_.range = NumberRange{min, max, true};
    return *this;
  }

 private:
  FieldLimits& limits_;  // valid until the next field is added
};

// Passed to a record type's describe function.
template <class S>
class StructTable {
 public:
  explicit StructTable(StructInfo& info) : info_(info) {}
  template <class M>
  FieldRule Field(std::string name, M S::*member) {
    info_.fields.push_back({std::move(name), &TypeDescOf<M>(),
                            [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }, {}});
    return FieldRule(info_.fields.back().limits);
  }
  void ExactlyOneOf(std::initializer_list<const char*> names) { info_.exactlyOneOf.assign(names.begin(), names.end()); }

 private:
  StructInfo& info_;
};

template <class T, class Base>
bool ComponentRegistry::Register(std::string name, void (*describe)(FieldTableFor<T>&)) {
  static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>);
  auto type = std::make_unique<ComponentType>();
  type->name = std::move(name);
  type->type = std::type_index(typeid(T));
  type->baseType = std::type_index(typeid(Base));
  if constexpr (std::is_base_of_v<Transform, T>) {
    type->makeTransform = [] { return std::unique_ptr<Transform>(new T()); };
  } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type->add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  }
  FieldTableFor<T> table(*type);
  if (describe) describe(table);
  return Add(std::move(type));
}

// ---- Type descriptions of field values ---------------------------------------------------------

namespace detail {

template <class M>
void CopyAssign(const void* src, void* dst) {
  *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

template <class V> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type { using Element = E; };
template <class V> struct IsRef : std::false_type {};
template <class X> struct IsRef<Ref<X>> : std::true_type { using Target = X; };
template <class V> struct IsShared : std::false_type {};
template <class X> struct IsShared<std::shared_ptr<X>> : std::true_type { using Target = X; };
template <class V> struct IsArray : std::false_type {};
template <class E, size_t N> struct IsArray<std::array<E, N>> : std::true_type { using Element = E; };
template <class V> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type { using Element = E; };
template <class V> struct IsVariant : std::false_type {};
template <class... A> struct IsVariant<std::variant<A...>> : std::true_type {};
template <class V> struct IsNamedValues : std::false_type {};
template <class E> struct IsNamedValues<NamedValues<E>> : std::true_type { using Element = E; };

template <class V, size_t... I>
void* EmplaceAlternative(void* v, size_t i, std::index_sequence<I...>) {
  void* out = nullptr;
  ((i == I ? (out = &static_cast<V*>(v)->template emplace<I>(), 0) : 0), ...);
  return out;
}

template <class... A>
std::vector<const TypeDesc*> AlternativesOf(std::variant<A...>*) {
  return {&TypeDescOf<A>()...};
}

template <class X>
RefTarget MakeRefTarget() {
  RefTarget t;
  if constexpr (std::is_same_v<X, GameObject>) {
    t.type = std::type_index(typeid(GameObject));
    t.isGameObject = true;
    t.findOn = [](GameObject& go) -> Object* { return &go; };
    t.accepts = [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; };
  } else {
    static_assert(std::is_base_of_v<Component, X>, "a Ref field must point at a GameObject or a component");
    t.type = std::type_index(typeid(X));
    t.findOn = [](GameObject& go) -> Object* { return go.GetComponent<X>(); };
    t.accepts = [](Object* o) { return dynamic_cast<X*>(o) != nullptr; };
  }
  return t;
}

}  // namespace detail

template <class M>
const TypeDesc& TypeDescOf() {
  static const TypeDesc desc = [] {
    TypeDesc d;
    if constexpr (!detail::IsVector<M>::value) d.copyValue = &detail::CopyAssign<M>;
    if constexpr (std::is_same_v<M, int>) { d.kind = FieldKind::Int; d.typeName = "int"; }
    else if constexpr (std::is_same_v<M, float>) { d.kind = FieldKind::Float; d.typeName = "float"; }
    else if constexpr (std::is_same_v<M, double>) { d.kind = FieldKind::Double; d.typeName = "double"; }
    else if constexpr (std::is_same_v<M, bool>) { d.kind = FieldKind::Bool; d.typeName = "bool"; }
    else if constexpr (std::is_same_v<M, std::string>) { d.kind = FieldKind::String; d.typeName = "string"; }
    else if constexpr (std::is_same_v<M, Vector2>) { d.kind = FieldKind::Vector2; d.typeName = "Vector2"; }
    else if constexpr (std::is_same_v<M, Vector3>) { d.kind = FieldKind::Vector3; d.typeName = "Vector3"; }
    else if constexpr (std::is_same_v<M, Vector4>) { d.kind = FieldKind::Vector4; d.typeName = "Vector4"; }
    else if constexpr (std::is_same_v<M, Quaternion>) { d.kind = FieldKind::Quaternion; d.typeName = "Quaternion"; }
    else if constexpr (std::is_same_v<M, Color>) { d.kind = FieldKind::Color; d.typeName = "Color"; }
    else if constexpr (std::is_same_v<M, Rect>) { d.kind = FieldKind::Rect; d.typeName = "Rect"; }
    else if constexpr (std::is_same_v<M, AnimationCurve>) { d.kind = FieldKind::Curve; d.typeName = "AnimationCurve"; }
    else if constexpr (std::is_enum_v<M>) {
      static_assert(sizeof(M) == sizeof(int), "enum fields must have an int-sized underlying type");
      d.kind = FieldKind::Enum;
      d.enumInfo = &EnumTraits<M>::Info();
      d.typeName = d.enumInfo->typeName;
    } else if constexpr (detail::IsRef<M>::value) {
      d.kind = FieldKind::ObjectRef;
      d.holdsRefs = true;
      d.ref = detail::MakeRefTarget<typename detail::IsRef<M>::Target>();
      d.typeName = "Ref";
    } else if constexpr (detail::IsShared<M>::value) {
      using A = typename detail::IsShared<M>::Target;
      static_assert(std::is_base_of_v<Asset, A>, "shared_ptr fields must hold an Asset type");
      d.kind = FieldKind::Asset;
      d.assetType = A::kAssetType;
      d.typeName = A::kAssetType;
      d.getAsset = [](const void* f) -> std::shared_ptr<Asset> { return *static_cast<const M*>(f); };
      d.setAsset = [](void* f, const std::shared_ptr<Asset>& a) {
        M typed = std::dynamic_pointer_cast<A>(a);
        if (a && !typed) return false;
        *static_cast<M*>(f) = std::move(typed);
        return true;
      };
    } else if constexpr (detail::IsNamedValues<M>::value) {
      using E = typename detail::IsNamedValues<M>::Element;
      d.kind = FieldKind::Map;
      d.element = &TypeDescOf<E>();
      d.typeName = "NamedValues<" + d.element->typeName + ">";
      d.copyValue = &detail::CopyAssign<M>;
      d.map.size = [](const void* m) { return static_cast<const M*>(m)->size(); };
      d.map.clear = [](void* m) { static_cast<M*>(m)->clear(); };
      d.map.append = [](void* m, const std::string& name) -> void* { return &static_cast<M*>(m)->emplace_back(name, E{}).second; };
      d.map.nameAt = [](const void* m, size_t i) -> const std::string& { return (*static_cast<const M*>(m))[i].first; };
      d.map.valueAt = [](const void* m, size_t i) -> const void* { return &(*static_cast<const M*>(m))[i].second; };
    } else if constexpr (detail::IsArray<M>::value) {
      using E = typename detail::IsArray<M>::Element;
      d.kind = FieldKind::List;
      d.element = &TypeDescOf<E>();
      d.holdsRefs = d.element->holdsRefs;
      d.fixedCount = std::tuple_size_v<M>;
      d.typeName = "Array<" + d.element->typeName + ">";
      d.list.size = [](const void*) { return std::tuple_size_v<M>; };
      d.list.resize = [](void*, size_t) {};
      d.list.at = [](void* l, size_t i) -> void* { return &(*static_cast<M*>(l))[i]; };
    } else if constexpr (detail::IsOptional<M>::value) {
      using E = typename detail::IsOptional<M>::Element;
      d.kind = FieldKind::Optional;
      d.element = &TypeDescOf<E>();
      d.typeName = "Optional<" + d.element->typeName + ">";
      d.optional.has = [](const void* o) { return static_cast<const M*>(o)->has_value(); };
      d.optional.emplace = [](void* o) -> void* { return &static_cast<M*>(o)->emplace(); };
      d.optional.reset = [](void* o) { static_cast<M*>(o)->reset(); };
      d.optional.value = [](const void* o) -> const void* { return &**static_cast<const M*>(o); };
    } else if constexpr (detail::IsVariant<M>::value) {
      d.kind = FieldKind::Variant;
      d.alternatives = detail::AlternativesOf(static_cast<M*>(nullptr));
      for (const TypeDesc* a : d.alternatives) d.typeName += (d.typeName.empty() ? "" : " or ") + a->typeName;
      d.variant.index = [](const void* v) { return static_cast<const M*>(v)->index(); };
      d.variant.emplace = [](void* v, size_t i) {
        return detail::EmplaceAlternative<M>(v, i, std::make_index_sequence<std::variant_size_v<M>>());
      };
      d.variant.value = [](const void* v) {
        return std::visit([](const auto& held) -> const void* { return &held; }, *static_cast<const M*>(v));
      };
    } else if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Element;
      static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for lists of flags");
      d.kind = FieldKind::List;
      d.element = &TypeDescOf<E>();
      d.holdsRefs = d.element->holdsRefs;
      d.typeName = "List<" + d.element->typeName + ">";
      d.copyValue = &detail::CopyAssign<M>;
      d.list.size = [](const void* l) { return static_cast<const M*>(l)->size(); };
      d.list.resize = [](void* l, size_t n) { static_cast<M*>(l)->resize(n); };
      d.list.at = [](void* l, size_t i) -> void* { return &(*static_cast<M*>(l))[i]; };
    } else {
      d.kind = FieldKind::Struct;
      d.structInfo = &StructTraits<M>::Info();
      d.typeName = d.structInfo->typeName;
      for (const FieldDesc& f : d.structInfo->fields) d.holdsRefs = d.holdsRefs || f.type->holdsRefs;
    }
    return d;
  }();
  return desc;
}

// The registered name of what a Ref field points at ("GameObject" for objects).
std::string RefTargetName(const RefTarget& target);

// The registered name of an enum value (of a type declared with ENGINE_DECLARE_ENUM), or its
// number when the value has no name.
template <class E>
std::string EnumName(E value) {
  const std::string* name = EnumTraits<E>::Info().NameOf(static_cast<int>(value));
  return name ? *name : std::to_string(static_cast<int>(value));
}

}  // namespace engine

// ---- Registration macros ------------------------------------------------------------------------

#define ENGINE_CAT_INNER(a, b) a##b
#define ENGINE_CAT(a, b) ENGINE_CAT_INNER(a, b)

#define ENGINE_COMPONENT_IMPL(Type, Base, Name, Id)                                                   \
  static void ENGINE_CAT(EngineDescribe_, Id)(::engine::FieldTableFor<Type> & t);                     \
  [[maybe_unused]] static const bool ENGINE_CAT(kEngineRegistered_, Id) =                             \
      ::engine::ComponentRegistry::Get().Register<Type, Base>(Name, &ENGINE_CAT(EngineDescribe_, Id)); \
  static void ENGINE_CAT(EngineDescribe_, Id)([[maybe_unused]] ::engine::FieldTableFor<Type> & t)

// Registers a component type; the braces that follow list its fields and handlers on `t`.
#define ENGINE_COMPONENT(Type, Name) ENGINE_COMPONENT_IMPL(Type, ::engine::Component, Name, __COUNTER__)
#define ENGINE_COMPONENT_DERIVED(Type, Base, Name) ENGINE_COMPONENT_IMPL(Type, Base, Name, __COUNTER__)

// In the header that declares the enum (at global scope).
#define ENGINE_DECLARE_ENUM(Type)             \
  template <>                                 \
  struct engine::EnumTraits<Type> {           \
    static const ::engine::EnumInfo& Info();  \
  }

// In one .cpp, at global scope: ENGINE_DEFINE_ENUM(GameColor, "GameColor", {{"Red", GameColor::Red}, ...});
#define ENGINE_DEFINE_ENUM(Type, Name, ...)                                              \
  const ::engine::EnumInfo& engine::EnumTraits<Type>::Info() {                           \
    static const ::engine::EnumInfo info = [] {                                          \
      ::engine::EnumInfo i;                                                              \
      i.typeName = Name;                                                                 \
      for (const auto& [n, v] : std::initializer_list<std::pair<const char*, Type>>__VA_ARGS__) \
        i.values.emplace_back(n, static_cast<int>(v));                                   \
      return i;                                                                          \
    }();                                                                                 \
    return info;                                                                         \
  }

#define ENGINE_DECLARE_STRUCT(Type)             \
  template <>                                   \
  struct engine::StructTraits<Type> {           \
    static const ::engine::StructInfo& Info();  \
  }

// In one .cpp, at global scope; the braces that follow list the record's fields on `t`.
#define ENGINE_DEFINE_STRUCT_IMPL(Type, Name, Id)                            \
  static void ENGINE_CAT(EngineDescribeStruct_, Id)(::engine::StructTable<Type> & t); \
  const ::engine::StructInfo& engine::StructTraits<Type>::Info() {          \
    static const ::engine::StructInfo info = [] {                           \
      ::engine::StructInfo i;                                               \
      i.typeName = Name;                                                    \
      ::engine::StructTable<Type> table(i);                                 \
      ENGINE_CAT(EngineDescribeStruct_, Id)(table);                         \
      return i;                                                             \
    }();                                                                    \
    return info;                                                            \
  }                                                                         \
  static void ENGINE_CAT(EngineDescribeStruct_, Id)(::engine::StructTable<Type> & t)
#define ENGINE_DEFINE_STRUCT(Type, Name) ENGINE_DEFINE_STRUCT_IMPL(Type, Name, __COUNTER__)
