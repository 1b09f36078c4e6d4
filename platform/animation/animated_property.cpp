/*
 * Turns the property names of animation curves into read and write functions, and uses them to
 * pose a hierarchy. Names are looked up first in a table of registered accessors, then among the
 * component type's authored fields. PoseWriter::Apply gets a clip's targets from Resolve, which
 * does the slow search by name once and remembers the result; each target is then read, overlaid
 * with its curve values and written back if something changed. Remembered targets last until
 * Forget is called or one of them is found destroyed.
 */
#include "platform/animation/animated_property.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace engine {
namespace {

// The order must match the order in which the accessors fill the float array, since Lookup uses a
// name's position here as the index into that array.
const std::vector<std::string> kXYZ = {"x", "y", "z"};
const std::vector<std::string> kRGBA = {"r", "g", "b", "a"};

// Takes plain function pointers, so the lambdas passed in must not capture anything.
AnimatedProperty TransformVector(Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&)) {
  return {kXYZ,
          [get](Object& o, float* v) {
            const Vector3 p = get(static_cast<Transform&>(o));
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
          },
          [set](Object& o, const float* v) { set(static_cast<Transform&>(o), Vector3(v[0], v[1], v[2])); }};
}

using Table = std::unordered_map<std::string, AnimatedProperty>;

// The line break keeps the two parts apart; without it "ab" with "c" and "a" with "bc" would give
// the same key.
std::string Key(std::string_view typeName, std::string_view property) {
  return Concat(typeName, "\n", property);
}

// A static inside the function is built on first use, so Register can be called during the
// start-up of other source files whatever their order.
Table& Registered() {
  static Table table = [] {
    Table t;
    t[Key("Transform", "localPosition")] = TransformVector([](const Transform& x) { return x.localPosition(); },
                                                       [](Transform& x, const Vector3& p) { x.SetLocalPosition(p); });
    t[Key("Transform", "localScale")] = TransformVector([](const Transform& x) { return x.localScale(); },
                                                    [](Transform& x, const Vector3& s) { x.SetLocalScale(s); });
    t[Key("Transform", "localEulerAngles")] =
        TransformVector([](const Transform& x) { return x.localEulerAngles(); },
                        [](Transform& x, const Vector3& e) { x.SetLocalEulerAngles(e); });
    // The single empty channel name marks a property with one value, which curves address without
    // a suffix. Exactly 0.5 counts as off.
    t[Key("GameObject", "active")] = {
        {""},
        [](Object& o, float* v) { v[0] = static_cast<GameObject&>(o).activeSelf() ? 1.0f : 0.0f; },
        [](Object& o, const float* v) { static_cast<GameObject&>(o).SetActive(v[0] > 0.5f); }};
    t[Key("Renderer", "material.color")] = {
        kRGBA,
        [](Object& o, float* v) {
          // Reading goes through the shared material, so that merely looking at the colour does
          // not give the renderer its own copy; only the write below asks for one. A renderer
          // without a material reads as white.
          const auto& m = static_cast<Renderer&>(o).sharedMaterial;
          const Color c = m ? m->color : Color::White();
          v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
        },
        [](Object& o, const float* v) { static_cast<Renderer&>(o).material()->color = Color(v[0], v[1], v[2], v[3]); }};
    return t;
  }();
  return table;
}

// An authored field of a plain kind, written in place.
std::optional<AnimatedProperty> FieldProperty(const ComponentType& type, std::string_view name) {
  const FieldDesc* field = type.FindField(name);
  if (!field) return std::nullopt;
  // Copied out of the descriptor, so the accessors built below do not depend on the descriptor
  // pointer.
  const auto access = field->access;
  const auto at = [access](Object& o) { return access(&static_cast<Component&>(o)); };
  switch (field->type->kind) {
    case FieldKind::Float:
      return AnimatedProperty{{""}, [at](Object& o, float* v) { v[0] = *static_cast<float*>(at(o)); },
                              [at](Object& o, const float* v) { *static_cast<float*>(at(o)) = v[0]; }};
    case FieldKind::Int:
      // Rounds to the nearest whole number, halves away from zero: 2.4 is stored as 2, 2.5 as 3
      // and -2.5 as -3. A plain cast would cut 2.9 down to 2.
      return AnimatedProperty{
          {""}, [at](Object& o, float* v) { v[0] = static_cast<float>(*static_cast<int*>(at(o))); },
          [at](Object& o, const float* v) { *static_cast<int*>(at(o)) = static_cast<int>(std::lround(v[0])); }};
    case FieldKind::Bool:
      return AnimatedProperty{{""}, [at](Object& o, float* v) { v[0] = *static_cast<bool*>(at(o)) ? 1.0f : 0.0f; },
                              [at](Object& o, const float* v) { *static_cast<bool*>(at(o)) = v[0] > 0.5f; }};
    case FieldKind::Vector2:
    case FieldKind::Vector3:
    case FieldKind::Vector4: {
      // The vectors are plain runs of floats.
      const size_t n = field->type->kind == FieldKind::Vector2 ? 2 : field->type->kind == FieldKind::Vector3 ? 3 : 4;
      // Shorter vectors take a prefix of these names, so a Vector2 offers only x and y.
      static const std::vector<std::string> kXYZW = {"x", "y", "z", "w"};
      return AnimatedProperty{std::vector<std::string>(kXYZW.begin(), kXYZW.begin() + static_cast<long>(n)),
                              [at, n](Object& o, float* v) { std::copy_n(static_cast<float*>(at(o)), n, v); },
                              [at, n](Object& o, const float* v) { std::copy_n(v, n, static_cast<float*>(at(o))); }};
    }
    case FieldKind::Color:
      return AnimatedProperty{kRGBA,
                              [at](Object& o, float* v) {
                                const Color& c = *static_cast<Color*>(at(o));
                                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                              },
                              [at](Object& o, const float* v) {
                                *static_cast<Color*>(at(o)) = Color(v[0], v[1], v[2], v[3]);
                              }};
    // Fields of other kinds cannot be animated; Resolve then reports the curve and skips it.
    default:
      return std::nullopt;
  }
}

// The property of the target by its full name, or by the name without its last segment as the
// channel. Returns the accessor and the channel's index.
std::optional<std::pair<AnimatedProperty, int>> Lookup(const ComponentType* type, const std::string& property) {
  const auto find = [type](std::string_view name) -> std::optional<AnimatedProperty> {
    // A null type stands for the GameObject itself, which has registered properties but no
    // authored fields.
    if (!type) {
      const auto it = Registered().find(Key("GameObject", name));
      if (it == Registered().end()) return std::nullopt;
      return it->second;
    }
    // Registered accessors come before fields, so a registration can replace the direct write to a
    // field of the same name.
    if (const AnimatedProperty* p = AnimatedProperties::Find(*type, name)) return *p;
    return FieldProperty(*type, name);
  };
  // A full name is accepted only for single-valued properties. "localPosition" alone has three
  // channels and no dot, so it ends up as not found.
  if (auto whole = find(property); whole && whole->channels.size() == 1) return std::pair{*whole, 0};
  // Splits at the last dot because property names may contain dots themselves: "material.color.g"
  // becomes "material.color" and "g", which is index 1.
  const size_t dot = property.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  auto base = find(std::string_view(property).substr(0, dot));
  if (!base) return std::nullopt;
  const std::string channel = property.substr(dot + 1);
  const auto it = std::find(base->channels.begin(), base->channels.end(), channel);
  if (it == base->channels.end()) return std::nullopt;
  return std::pair{*base, static_cast<int>(it - base->channels.begin())};
}

}  // namespace

void AnimatedProperties::Register(const std::string& typeName, const std::string& property, AnimatedProperty accessor) {
  // Targets that a PoseWriter has already resolved hold a copy of the accessor, so they go on
  // using the replaced one until they are looked up again.
  Registered()[Key(typeName, property)] = std::move(accessor);
}

const AnimatedProperty* AnimatedProperties::Find(const ComponentType& type, std::string_view property) {
  // Walks from the type itself towards its bases, so a registration for a derived type wins over
  // one for its base.
  for (const ComponentType* t = &type; t; t = t->Base()) {
    const auto it = Registered().find(Key(t->name, property));
    // The address stays valid when more properties are registered, since an unordered_map does not
    // move its elements; registering the same pair again changes the accessor behind it.
    if (it != Registered().end()) return &it->second;
  }
  return nullptr;
}

void PoseWriter::Report(const AnimationClip& clip, const PropertyCurve& curve, GameObject& root,
                        const std::string& problem) {
  // Recognises a curve by its address. Forget does not clear this list, so looking the targets up
  // again does not repeat the warnings.
  if (std::find(reported_.begin(), reported_.end(), &curve) != reported_.end()) return;
  reported_.push_back(&curve);
  Debug::LogWarning(Concat("animation \"", clip.name, "\" on \"", root.name(), "\": curve ", curve.type, " ",
                           curve.property, " at \"", curve.path, "\": ", problem));
}

PoseWriter::Entry& PoseWriter::Resolve(const std::shared_ptr<AnimationClip>& clip, GameObject& root) {
  // The clip alone is the key, not the root, so one writer must serve one root object only;
  // another root would get the first one's targets.
  for (Entry& e : entries_)
    if (e.clip == clip) return e;
  // The entry is kept even if some curves fail below, so those are not searched for again on every
  // Apply. The returned reference is good only until entries_ changes.
  Entry& entry = entries_.emplace_back();
  entry.clip = clip;
  const ComponentRegistry& registry = ComponentRegistry::Get();
  for (const PropertyCurve& curve : clip->curves) {
    // An empty path means the root object itself.
    Transform* at = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
    if (!at) {
      Report(*clip, curve, root, "no such child");
      continue;
    }
    Object* target = nullptr;
    const ComponentType* type = nullptr;
    if (curve.type == "GameObject") {
      target = &at->gameObject();
    } else {
      const ComponentType* wanted = registry.Find(curve.type);
      if (!wanted) {
        Report(*clip, curve, root, "no component type of that name");
        continue;
      }
      for (const auto& c : at->gameObject().components()) {
        const ComponentType* t = registry.TypeOf(*c);
        // The first component that is of the wanted type or derives from it is taken. Its actual
        // type is kept, so a curve naming a base type can still reach fields of the derived one.
        if (t && t->IsA(wanted->type)) {
          target = c.get();
          type = t;
          break;
        }
      }
      if (!target) {
        Report(*clip, curve, root, "the object has no such component");
        continue;
      }
    }
    auto found = Lookup(type, curve.property);
    if (!found) {
      Report(*clip, curve, root, "no animatable property of that name");
      continue;
    }
    // The name without its channel, so that "localPosition.x" and "localPosition.y" both give
    // "localPosition" and meet in one target below.
    const std::string base = found->first.channels.size() == 1 ? curve.property
                                                              : curve.property.substr(0, curve.property.rfind('.'));
    // Curves on the same property of the same object share a target, which lets Apply move all
    // channels with one read and one write.
    auto same = std::find_if(entry.targets.begin(), entry.targets.end(), [&](const Target& t) {
      return t.object.GetObject() == target && t.property == base;
    });
    if (same == entry.targets.end()) {
      // Only the accessor is moved out of the lookup result; the channel index used below remains
      // intact.
      same = entry.targets.insert(entry.targets.end(), Target{RefBase(target), base, std::move(found->first), {}});
    }
    same->channels.push_back({found->second, &curve});
  }
  return entry;
}

void PoseWriter::Apply(const std::shared_ptr<AnimationClip>& clip, float clipTime, GameObject& root) {
  if (!clip) return;
  Entry& entry = Resolve(clip, root);
  bool lostTarget = false;
  for (Target& t : entry.targets) {
    Object* object = t.object.GetObject();
    if (!object) {
      lostTarget = true;
      continue;
    }
    // Four slots fit the widest property. Starting from zeros makes the slots a narrower accessor
    // leaves alone compare equal later.
    float before[4] = {0, 0, 0, 0}, after[4];
    t.accessor.read(*object, before);
    std::copy(std::begin(before), std::end(before), after);
    // Only channels with a curve are replaced. With a curve on localPosition.y alone, x and z keep
    // the values just read.
    for (const Channel& c : t.channels) after[c.index] = c.curve->Evaluate(clipTime);
    // Unchanged values are not written, so a resting pose does not mark transforms as moved.
    if (!std::equal(std::begin(before), std::end(before), std::begin(after))) t.accessor.write(*object, after);
  }
  // Done after the loop because entry refers into entries_. The surviving targets are still posed
  // this time, and the next Apply looks everything up afresh.
  if (lostTarget)
    std::erase_if(entries_, [&](const Entry& e) { return e.clip == clip; });
}

}  // namespace engine
