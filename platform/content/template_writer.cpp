/*
 * Turns live object trees into JSON documents. One writer serves a whole document: it knows the
 * top objects from the start, walks each tree depth first, and sends component fields through the
 * registry's field tables. While a field is being written, the field code can call back into the
 * writer to describe a reference or an asset. Those callbacks report trouble under the location
 * noted just before the field, so that location must be current. Trouble does not stop the walk;
 * it is collected in the caller's list, if there is one.
 */
#include "platform/content/template_writer.h"

#include <algorithm>
#include <optional>

#include "platform/content/asset_store.h"
#include "platform/content/field_json.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

class HierarchyWriter final : public FieldWriteContext {
 public:
  HierarchyWriter(std::vector<const GameObject*> tops, std::vector<std::string>* problems)
      : tops_(std::move(tops)), problems_(problems) {}

  // Values equal to the defaults are left out, so an active, untagged object on layer 0 with an
  // identity transform, no other components and no children becomes just {"name": ...}. The object
  // must be a top or lie below one: the result of PathOf is dereferenced without a check.
  Json WriteNode(const GameObject& go) {
    const std::string path = *PathOf(go);
    Json node = Json::object();
    node["name"] = go.name();
    if (!go.activeSelf()) node["active"] = false;
    if (go.layer() != 0) node["layer"] = go.layer();
    if (go.tag() != "Untagged") node["tag"] = go.tag();
    if (Json t = WriteTransform(go.transform(), path); !t.empty()) node["transform"] = std::move(t);

    Json components = Json::array();
    const ComponentRegistry& registry = ComponentRegistry::Get();
    // Starts at 1 because slot 0 holds the transform, which WriteTransform has already handled.
    for (size_t i = 1; i < go.components().size(); ++i) {
      const Component& c = *go.components()[i];
      const ComponentType* type = registry.TypeOf(c);
      if (!type) {
        Problem(path, Concat("a component of unregistered type ", typeid(c).name(), " is left out"));
        continue;
      }
      Json entry = Json::object();
      entry["type"] = type->name;
      if (!c.enabled()) entry["enabled"] = false;
      if (Json fields = WriteFields(c, *type, path, type->name); !fields.empty()) entry["fields"] = std::move(fields);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);

    Json children = Json::array();
    for (int i = 0; i < go.transform().childCount(); ++i) children.push_back(WriteNode(go.transform().GetChild(i)->gameObject()));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
  }

  // A reference to a component is written as the path of its object, with nothing to tell which
  // component was meant.
  Json DescribeReference(const Object& target) override {
    const auto* component = dynamic_cast<const Component*>(&target);
    const GameObject* go = component ? &component->gameObject() : dynamic_cast<const GameObject*>(&target);
    if (!go) return Unwritable("a reference to an object that is neither a scene object nor a component");
    if (component && FirstOfSameType(*component) != component)
      Problem(where_, "refers to a component that is not the first of its type on its object; it reads back as the first");
    if (const std::optional<std::string> path = PathOf(*go)) {
      if (!IsUnambiguous(*go)) Problem(where_, Concat("refers to \"", *path, "\", a path that more than one object has"));
      return Json{{"path", *path}};
    }
    // Reached only when the path lookup fails, so a template root inside the written hierarchy is
    // still described by path, not as a template.
    const AssetStore* store = Engine::Current().FindModule<AssetStore>();
    if (const auto templatePath = store ? store->TemplatePathOf(*go) : std::nullopt) return Json{{"template", *templatePath}};
    return Unwritable(Concat("refers to \"", go->name(), "\", outside the hierarchy"));
  }

  Json DescribeAsset(const Asset& asset) override {
    if (asset.path().empty()) return Unwritable("holds an asset made at run time");
    return asset.path();
  }

 private:
  Json WriteTransform(const Transform& t, const std::string& path) {
    Json out = Json::object();
    const ComponentType* type = ComponentRegistry::Get().TypeOf(t);
    if (type && type->name != "Transform") out["type"] = type->name;
    if (t.localPosition() != Vector3::Zero()) out["position"] = WriteJsonValue(t.localPosition());
    const Quaternion& q = t.localRotation();
    // An exact comparison with the identity. A quaternion of 0, 0, 0, -1 is the same rotation but
    // is still written.
    if (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1) out["rotation"] = WriteJsonValue(q);
    if (t.localScale() != Vector3::One()) out["scale"] = WriteJsonValue(t.localScale());
    if (type) {
      if (Json fields = WriteFields(t, *type, path, type->name); !fields.empty()) out["fields"] = std::move(fields);
    }
    return out;
  }

  Json WriteFields(const Component& c, const ComponentType& type, const std::string& path, const std::string& label) {
    Json fields = Json::object();
    void* owner = static_cast<void*>(const_cast<Component*>(&c));  // read only
    for (const FieldDesc* f : type.Fields()) {
      // Set before the value is written, because WriteFieldValue receives this writer and its
      // callbacks read where_ when they report a problem.
      where_ = Concat("object \"", path, "\": ", label, ": field \"", f->name, "\"");
      fields[f->name] = WriteFieldValue(*f->type, f->access(owner), *this);
    }
    return fields;
  }

  // Compares exact dynamic types, so a component of a derived class does not count as one of its
  // base type.
  static const Component* FirstOfSameType(const Component& c) {
    for (const auto& other : c.gameObject().components())
      if (typeid(*other) == typeid(c)) return other.get();
    return nullptr;
  }

  bool IsTop(const GameObject& go) const { return std::find(tops_.begin(), tops_.end(), &go) != tops_.end(); }

  // The path from the top of the written hierarchy; nullopt when `go` is outside it.
  std::optional<std::string> PathOf(const GameObject& go) const {
    // Built from the object upwards. For Barrel under Gun under the top Ship it goes "Barrel",
    // "Gun/Barrel", "Ship/Gun/Barrel", then stops at the top, even if that top has a parent of its
    // own.
    std::string path = go.name();
    for (const GameObject* at = &go; !IsTop(*at);) {
      const Transform* parent = at->transform().parent();
      if (!parent) return std::nullopt;
      at = &parent->gameObject();
      path = at->name() + "/" + path;
    }
    return path;
  }

  // No object along the path shares its name with a sibling.
  bool IsUnambiguous(const GameObject& go) const {
    // Call only after PathOf has found a path: the parent is dereferenced unchecked at each level
    // below the top.
    for (const GameObject* at = &go;;) {
      // The count includes the object itself, so 1 means the name is unique. Tops are compared
      // with the other tops, since their real siblings may lie outside the document.
      int same = 0;
      if (IsTop(*at)) {
        for (const GameObject* top : tops_) same += top->name() == at->name();
        return same == 1;
      }
      const Transform& parent = *at->transform().parent();
      for (int i = 0; i < parent.childCount(); ++i) same += parent.GetChild(i)->gameObject().name() == at->name();
      if (same > 1) return false;
      at = &parent.gameObject();
    }
  }

  void Problem(const std::string& where, const std::string& what) {
    if (problems_) problems_->push_back(Concat(where, ": ", what));
  }
  Json Unwritable(const std::string& what) {
    Problem(where_, what + "; written as null");
    return nullptr;
  }

  // Borrowed pointers, matched by address; the objects must outlive the writer.
  std::vector<const GameObject*> tops_;
  // May be null, in which case problems are dropped and the JSON is the same.
  std::vector<std::string>* problems_;
  std::string where_;
};

}  // namespace

Json WriteTemplate(const GameObject& root, std::vector<std::string>* problems) {
  // The root is the only top, so paths begin with its name, and its parents and siblings count as
  // outside.
  HierarchyWriter writer({&root}, problems);
  Json doc = Json::object();
  doc["format"] = "template/1";
  doc["root"] = writer.WriteNode(root);
  return doc;
}

Json WriteScene(const Scene& scene, std::vector<std::string>* problems) {
  const std::vector<const GameObject*> tops(scene.rootObjects().begin(), scene.rootObjects().end());
  // The writer gets all the roots before the first is written, so a reference from one root's tree
  // into another's resolves to a path.
  HierarchyWriter writer(tops, problems);
  Json doc = Json::object();
  doc["format"] = "scene/1";
  Json roots = Json::array();
  for (const GameObject* go : tops) roots.push_back(writer.WriteNode(*go));
  doc["roots"] = std::move(roots);
  return doc;
}

}  // namespace engine
