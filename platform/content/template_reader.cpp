/*
 * Builds GameObject hierarchies from template and scene documents. BuildTemplate and
 * BuildSceneObjects check the outer object, then give each root node to a HierarchyReader, which
 * creates the object, applies its members and recurses into its children. Fields whose type can
 * hold references are set aside on the way and read by Finish after the last node, when paths can
 * be resolved. The set-aside entries point into the JSON, which must stay alive and unchanged
 * until Finish returns. The first failure stops the build, and its message stays in the reader.
 */
#include "platform/content/template_reader.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/content/asset_store.h"
#include "platform/content/field_json.h"
#include "platform/content/json.h"
#include "platform/core/clone.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

using Names = std::initializer_list<std::string_view>;

// Members allowed on an object node; instances and override entries accept these plus their own
// list. An override can therefore have "children" but neither "instance" nor "overrides".
const Names kObjectMembers = {"name", "active", "layer", "tag", "transform", "components", "children"};
const Names kInstanceMembers = {"instance", "overrides"};
const Names kOverrideMembers = {"path"};
const Names kTransformMembers = {"type", "position", "rotation", "scale", "fields"};
const Names kComponentMembers = {"type", "enabled", "fields"};
// The layer message in ApplyMembers spells out 31, so the two have to change together.
constexpr int kLayerCount = 32;
// Deeper hierarchies are refused: nothing authored comes near it, and readers and the engine walk
// hierarchies recursively.
constexpr int kMaxDepth = 64;

// "Top/Child/Grandchild": the names from the top of the hierarchy down to `go` (none: "").
// Built only for messages, so that reading a deep hierarchy does not build a path per object.
std::string PathOf(const GameObject* go) {
  std::vector<const std::string*> names;
  for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
  return path;
}

// Gives a path for a node that may not exist yet or does not have its final name, as when
// BuildNode rejects it.
std::string PathUnder(const Transform* parent, const std::string& name) {
  const std::string above = PathOf(parent ? &parent->gameObject() : nullptr);
  return above.empty() ? name : above + "/" + name;
}

// How many objects `t` is below the top of its hierarchy (0 for a top object), counted up to `limit`.
int DepthOf(const Transform* t, int limit) {
  // Starts at -1 so that no parent gives -1, and a caller adding 1 gets the new node's own depth:
  // 0 at the top, 3 under a parent at depth 2.
  int depth = -1;
  for (; t && depth < limit; t = t->parent()) ++depth;
  return depth;
}

// How many levels of children hang below `t` (0 for none), counted up to `limit`; level by level,
// without recursion.
int LevelsBelow(const Transform& t, int limit) {
  std::vector<const Transform*> level{&t}, next;
  int levels = 0;
  for (; levels < limit; ++levels) {
    next.clear();
    for (const Transform* at : level)
      for (int i = 0; i < at->childCount(); ++i) next.push_back(at->GetChild(i));
    if (next.empty()) break;
    level.swap(next);
  }
  return levels;
}

// The first member of `object` that is in none of the lists, or nullptr.
std::optional<std::string> UnknownMember(const Json& object, std::initializer_list<Names> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const Names& names : allowed)
      known = known || std::find(names.begin(), names.end(), it.key()) != names.end();
    if (!known) return it.key();
  }
  return std::nullopt;
}

// Reads one file's hierarchy. Objects are made in pass one; fields that hold references are read
// in pass two (Finish), once every object of the file exists and has its final name.
class HierarchyReader final : public FieldReadContext {
 public:
  HierarchyReader(AssetStore& store, Scene& scene) : store_(store), scene_(scene) {}

  // Builds an object node under `parent` (nullptr: the top level of the file). `label` names the
  // node in messages until its name is known.
  GameObject* BuildNode(const Json& node, Transform* parent, const std::string& label) {
    const bool named = node.is_object() && node.contains("name") && node["name"].is_string();
    const auto at = [&] { return PathUnder(parent, named ? node["name"].get<std::string>() : label); };
    if (!node.is_object()) return FailNull(at(), Concat("expected an object, got ", JsonKindName(node)));
    // The sum is the node's own depth. A parent at depth 62 allows a child at 63; a parent at 63
    // gives 64 and is refused before anything is created.
    if (DepthOf(parent, kMaxDepth) + 1 >= kMaxDepth)
      return FailNull(at(), Concat("objects nest more than ", kMaxDepth, " deep"));
    const bool isInstance = node.contains("instance");
    if (const std::optional<std::string> bad = isInstance ? UnknownMember(node, {kObjectMembers, kInstanceMembers})
                                            : UnknownMember(node, {kObjectMembers}))
      return FailNull(at(), Concat("unknown member \"", *bad, "\""));

    GameObject* go = isInstance ? Instantiate(node["instance"], parent, at) : Create(node, parent, at);
    if (!go) return nullptr;
    if (!parent) tops_.push_back(go);
    // The check above covered only the instance's root, but the template brings levels of its own.
    // At depth 61 with three levels below, 61 + 3 reaches 64 and is refused, while two levels fit.
    // Children added later pass the first check one by one.
    if (isInstance && DepthOf(parent, kMaxDepth) + 1 + LevelsBelow(go->transform(), kMaxDepth) >= kMaxDepth)
      return FailNull(at(), Concat("objects nest more than ", kMaxDepth, " deep (with the instance's own)"));
    if (!ApplyMembers(*go, node, isInstance)) return nullptr;
    // Overrides come after the instance's own members, so their paths can also reach objects that
    // the node's "children" have just added.
    if (isInstance && node.contains("overrides") && !ApplyOverrides(*go, node["overrides"])) return nullptr;
    return go;
  }

  // Pass two: the fields that refer to objects.
  bool Finish() {
    // Entries run in the order they were recorded. When a node and an override both set the same
    // reference field, the override, read later, wins, as it does for plain fields.
    for (const Pending& p : pending_) {
      std::string problem;
      // The accessor gets a void* made from a Component*, here and in ReadFields. Casting from a
      // derived pointer instead could pass a different address.
      if (!ReadFieldValue(*p.value, *p.field->type, p.field->access(static_cast<void*>(p.component)), *this,
                          p.field->name, problem))
        return Fail(PathOf(p.object), Concat(p.label, ": field ", problem));
    }
    pending_.clear();
    return true;
  }

  const std::string& error() const { return error_; }

  // References: {"path": "Top/Child"} from the top of this file, or {"template": "content/path"}.
  GameObject* ResolveReference(const Json& value, std::string& described, std::string& problem) override {
    // Exactly one member is required, so an object with both "path" and "template", or with an
    // extra member, falls through to the message at the end.
    const bool isPath = value.is_object() && value.size() == 1 && value.contains("path") && value["path"].is_string();
    const bool isTemplate =
        value.is_object() && value.size() == 1 && value.contains("template") && value["template"].is_string();
    if (isPath) {
      const std::string path = value["path"].get<std::string>();
      described = Concat("object \"", path, "\"");
      return FindByPath(path, problem);
    }
    if (isTemplate) {
      const std::string path = value["template"].get<std::string>();
      described = Concat("template \"", path, "\"");
      std::string nested;
      GameObject* root = store_.LoadTemplate(path, nested);
      if (!root) problem = Concat("template \"", path, "\": ", nested);
      return root;
    }
    problem = Concat("expected null, {\"path\": \"...\"} or {\"template\": \"...\"}, got ", JsonKindName(value));
    return nullptr;
  }

  std::shared_ptr<Asset> LoadAsset(const std::string& assetType, const std::string& contentPath,
                                   std::string& problem) override {
    std::shared_ptr<Asset> asset = store_.Load(assetType, contentPath);
    if (!asset) problem = Concat("no ", assetType, " at \"", contentPath, "\"");
    return asset;
  }

 private:
  // A reference field waiting for Finish. Only the label is owned; the component, field
  // description, JSON value and object are borrowed and must remain valid until then.
  struct Pending {
    Component* component;
    const FieldDesc* field;
    const Json* value;
    const GameObject* object;
    std::string label;  // component "Type" or transform "Type"
  };

  // Records the message and returns false so that callers can return it directly. There is one
  // slot, so a caller that carried on would let a later failure overwrite the first.
  bool Fail(const std::string& objectPath, const std::string& message) {
    error_ = Concat("object \"", objectPath, "\": ", message);
    return false;
  }
  bool Fail(const GameObject& go, const std::string& message) { return Fail(PathOf(&go), message); }
  GameObject* FailNull(const std::string& objectPath, const std::string& message) {
    Fail(objectPath, message);
    return nullptr;
  }

  // Reads a member of an object node through the same value reader as fields.
  template <class T>
  bool ReadMember(const Json& value, const char* member, T& out, const GameObject& go) {
    std::string problem;
    if (ReadFieldValue(value, TypeDescOf<T>(), &out, *this, member, problem)) return true;
    return Fail(go, "member " + problem);
  }

  using PathFn = std::function<std::string()>;

  // Makes an object with the right kind of transform. The kind has to be settled here because the
  // object is created around its transform; ApplyTransform later only confirms it. A "transform"
  // that is not an object is let through with the default type, and ApplyTransform reports it.
  GameObject* Create(const Json& node, Transform* parent, const PathFn& at) {
    const ComponentRegistry& registry = ComponentRegistry::Get();
    const ComponentType* transformType = registry.Find(typeid(Transform));
    const Json* t = node.contains("transform") ? &node["transform"] : nullptr;
    if (t && t->is_object() && t->contains("type")) {
      const Json& name = (*t)["type"];
      transformType = name.is_string() ? registry.Find(name.get<std::string>()) : nullptr;
      if (!transformType || !transformType->makeTransform)
        return FailNull(at(), Concat("transform: member \"type\": ", name.dump(), " is not a transform type"));
    }
    GameObject* go = GameObject::CreateWithTransform(transformType->makeTransform(), "GameObject", &scene_);
    if (parent) go->transform().SetParent(parent, false);
    return go;
  }

  GameObject* Instantiate(const Json& instance, Transform* parent, const PathFn& at) {
    if (!instance.is_string())
      return FailNull(at(), Concat("member \"instance\": expected the content path of a template, got ",
                                   JsonKindName(instance)));
    std::string nested;
    const GameObject* original = store_.LoadTemplate(instance.get<std::string>(), nested);
    if (!original) return FailNull(at(), Concat("member \"instance\": ", nested));
    // The engine:: prefix is needed because this member function hides the free function of the
    // same name.
    GameObject* go = parent ? engine::Instantiate(*original, parent) : InstantiateInScene(*original, scene_);
    // The copy takes the template root's name, so a node without "name" is found in paths under
    // it.
    go->SetName(original->name());
    return go;
  }

  // Applies the members of an object node; on an instance (or an object inside one) components of
  // a type the object already has are changed rather than added.
  bool ApplyMembers(GameObject& go, const Json& node, bool existing) {
    // The name goes first so that later failures in the same node are reported under the new name.
    if (node.contains("name")) {
      std::string name;
      if (!ReadMember(node["name"], "name", name, go)) return false;
      go.SetName(std::move(name));
    }
    if (node.contains("active")) {
      bool active = true;
      if (!ReadMember(node["active"], "active", active, go)) return false;
      go.SetActive(active);
    }
    if (node.contains("layer")) {
      int layer = 0;
      if (!ReadMember(node["layer"], "layer", layer, go)) return false;
      if (layer < 0 || layer >= kLayerCount) return Fail(go, Concat("member \"layer\": ", layer, " is not a layer (0 to 31)"));
      go.SetLayer(layer);
    }
    if (node.contains("tag")) {
      std::string tag;
      if (!ReadMember(node["tag"], "tag", tag, go)) return false;
      go.SetTag(std::move(tag));
    }
    if (node.contains("transform") && !ApplyTransform(go, node["transform"])) return false;
    if (node.contains("components") && !ApplyComponents(go, node["components"], existing)) return false;
    if (node.contains("children")) {
      // Nodes here are built as new objects even on an instance: a child with the name of an
      // existing one becomes a second object, and paths to that name become ambiguous. Changing an
      // existing child takes an override.
      const Json& children = node["children"];
      if (!children.is_array()) return Fail(go, Concat("member \"children\": expected an array, got ", JsonKindName(children)));
      for (size_t i = 0; i < children.size(); ++i)
        if (!BuildNode(children[i], &go.transform(), Concat("children[", i, "]"))) return false;
    }
    return true;
  }

  // Applies each entry to one object inside the instance. Paths start below the instance's root,
  // so for an instance Car the path is "Body/Wheel", without "Car"; the root itself is changed by
  // the node's own members.
  bool ApplyOverrides(GameObject& instance, const Json& overrides) {
    if (!overrides.is_array())
      return Fail(instance, Concat("member \"overrides\": expected an array, got ", JsonKindName(overrides)));
    for (size_t i = 0; i < overrides.size(); ++i) {
      const Json& entry = overrides[i];
      const auto at = [&] { return Concat(PathOf(&instance), "/overrides[", i, "]"); };
      if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string())
        return Fail(at(), "expected an object with a member \"path\" naming an object of the instance");
      if (const std::optional<std::string> bad = UnknownMember(entry, {kObjectMembers, kOverrideMembers}))
        return Fail(at(), Concat("unknown member \"", *bad, "\""));
      std::string problem;
      // Looked up afresh for each entry, so after an override renames an object, later entries
      // must use the new name.
      GameObject* target = FindBelow(instance, entry["path"].get<std::string>(), problem);
      if (!target) return Fail(at(), "member \"path\": " + problem);
      if (!ApplyMembers(*target, entry, true)) return false;
    }
    return true;
  }

  bool ApplyTransform(GameObject& go, const Json& t) {
    if (!t.is_object()) return Fail(go, Concat("member \"transform\": expected an object, got ", JsonKindName(t)));
    if (const std::optional<std::string> bad = UnknownMember(t, {kTransformMembers}))
      return Fail(go, Concat("transform: unknown member \"", *bad, "\""));
    Transform& transform = go.transform();
    const ComponentType* type = ComponentRegistry::Get().TypeOf(transform);
    // Create has already used "type" to choose a new node's transform. An instance or override
    // target has its transform by now, so "type" can only restate it, and another name is refused.
    if (t.contains("type") && (!t["type"].is_string() || t["type"].get<std::string>() != type->name))
      return Fail(go, Concat("transform: member \"type\": the object's transform is a ", type->name, ", not ",
                               t["type"].dump()));
    if (t.contains("position")) {
      Vector3 p;
      if (!ReadMember(t["position"], "transform.position", p, go)) return false;
      transform.SetLocalPosition(p);
    }
    if (t.contains("rotation")) {
      Quaternion q;
      if (!ReadMember(t["rotation"], "transform.rotation", q, go)) return false;
      transform.SetLocalRotation(q);
    }
    if (t.contains("scale")) {
      Vector3 s;
      if (!ReadMember(t["scale"], "transform.scale", s, go)) return false;
      transform.SetLocalScale(s);
    }
    return !t.contains("fields") || ReadFields(transform, *type, t["fields"], Concat("transform \"", type->name, "\""));
  }

  // Adds or changes the listed components. On a new object, two entries of one type add two
  // components. On an existing one, an entry changes the first component of exactly that type and
  // adds one only if there is none, so two entries of the same type both end up on the same
  // component.
  bool ApplyComponents(GameObject& go, const Json& list, bool existing) {
    if (!list.is_array()) return Fail(go, Concat("member \"components\": expected an array, got ", JsonKindName(list)));
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::string at = Concat("components[", i, "]");
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        return Fail(go, at + ": expected an object with a member \"type\" naming a component type");
      const std::string typeName = entry["type"].get<std::string>();
      const std::string label = Concat("component \"", typeName, "\"");
      if (const std::optional<std::string> bad = UnknownMember(entry, {kComponentMembers}))
        return Fail(go, Concat(label, ": unknown member \"", *bad, "\""));
      const ComponentType* type = ComponentRegistry::Get().Find(typeName);
      if (!type) return Fail(go, label + ": no component type has that name");
      if (type->makeTransform) return Fail(go, label + ": a transform type is set with the member \"transform\"");
      Component* c = existing ? FindExact(go, *type) : nullptr;
      if (!c) {
        if (!type->add) return Fail(go, label + ": this type cannot be added to an object (it is abstract)");
        c = type->add(go);
      }
      if (entry.contains("enabled")) {
        bool enabled = true;
        if (!ReadMember(entry["enabled"], "enabled", enabled, go)) return false;
        c->SetEnabled(enabled);
      }
      if (entry.contains("fields") && !ReadFields(*c, *type, entry["fields"], label)) return false;
    }
    return true;
  }

  // Compares registry entries, so a component of a derived type does not count as a match for its
  // base.
  static Component* FindExact(const GameObject& go, const ComponentType& type) {
    for (const auto& c : go.components())
      if (ComponentRegistry::Get().TypeOf(*c) == &type) return c.get();
    return nullptr;
  }

  // Reads plain fields at once and queues those whose type holds references. Fields are taken in
  // document order, and a failure leaves the earlier ones already written.
  bool ReadFields(Component& c, const ComponentType& type, const Json& fields, const std::string& label) {
    const GameObject& go = c.gameObject();
    if (!fields.is_object()) return Fail(go, Concat(label, ": member \"fields\": expected an object, got ", JsonKindName(fields)));
    for (const auto& [name, value] : fields.items()) {
      const FieldDesc* field = type.FindField(name);
      if (!field) return Fail(go, Concat(label, ": field \"", name, "\": ", type.name, " has no such field"));
      if (field->type->holdsRefs) {
        pending_.push_back({&c, field, &value, &go, label});
        continue;
      }
      std::string problem;
      if (!ReadFieldValue(value, *field->type, field->access(static_cast<void*>(&c)), *this, name, problem))
        return Fail(go, Concat(label, ": field ", problem));
    }
    return true;
  }

  // The one child of `from` with this name (nullptr: among the top-level objects of the file).
  GameObject* FindChild(const GameObject* from, const std::string& name, const std::string& where, std::string& problem) {
    // Counts the matches instead of stopping at the first, because a duplicate name is an error
    // rather than a choice.
    GameObject* found = nullptr;
    int matches = 0;
    auto consider = [&](GameObject* go) {
      if (go->name() != name) return;
      found = go;
      ++matches;
    };
    if (from) {
      for (int i = 0; i < from->transform().childCount(); ++i) consider(&from->transform().GetChild(i)->gameObject());
    } else {
      for (GameObject* go : tops_) consider(go);
    }
    if (matches == 1) return found;
    problem = matches == 0 ? Concat("there is no object \"", name, "\" ", where)
                           : Concat("more than one object is named \"", name, "\" ", where, ", so the path is ambiguous");
    return nullptr;
  }

  // Resolves a slash-separated path one name at a time. A null start means the file's top-level
  // objects, which can only apply to the first step, since a failed step returns at once.
  GameObject* Walk(GameObject* from, const std::string& path, std::string& problem) {
    if (path.empty()) {
      problem = "the path is empty";
      return nullptr;
    }
    GameObject* at = from;
    size_t start = 0;
    while (start <= path.size()) {
      // Without another slash, min turns npos into the length. For "Top/Child" the slash is at 3,
      // then the end at 9, and start becomes 10, which ends the loop. "Top/" leaves start at 4,
      // equal to its length, so an empty name is looked up too.
      const size_t slash = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, slash - start);
      start = slash + 1;
      const std::string where = at ? Concat("under \"", at->name(), "\"") : std::string("at the top of the file");
      at = FindChild(at, name, where, problem);
      if (!at) {
        problem = Concat("\"", path, "\": ", problem);
        return nullptr;
      }
    }
    return at;
  }

  GameObject* FindByPath(const std::string& path, std::string& problem) { return Walk(nullptr, path, problem); }
  GameObject* FindBelow(GameObject& from, const std::string& path, std::string& problem) {
    return Walk(&from, path, problem);
  }

  AssetStore& store_;
  Scene& scene_;
  std::vector<GameObject*> tops_;
  std::vector<Pending> pending_;
  std::string error_;
};

// Runs during static initialisation, so the format is registered without an explicit call; the
// comma expression only gives the constant a value.
[[maybe_unused]] const bool kTemplateFormatRegistered = (AssetStore::RegisterTemplateFormat("template/1", &BuildTemplate), true);

}  // namespace

// Builds a template's single root in the engine's asset scene, so an engine must be running. The
// "format" member is allowed, but its value is not looked at here.
GameObject* BuildTemplate(AssetStore& store, const std::string& /*contentPath*/, const Json& document, std::string& error) {
  if (!document.is_object()) {
    error = "expected an object";
    return nullptr;
  }
  if (const std::optional<std::string> bad = UnknownMember(document, {{"format", "root"}})) {
    error = Concat("unknown member \"", *bad, "\"");
    return nullptr;
  }
  if (!document.contains("root")) {
    error = "member \"root\" is missing";
    return nullptr;
  }
  HierarchyReader reader(store, Engine::Current().scenes().AssetScene());
  GameObject* root = reader.BuildNode(document["root"], nullptr, "root");
  if (root && reader.Finish()) return root;
  error = reader.error();
  return nullptr;
}

bool BuildSceneObjects(AssetStore& store, const Json& document, Scene& scene, std::string& error) {
  if (!document.is_object()) {
    error = "expected an object";
    return false;
  }
  if (const std::optional<std::string> bad = UnknownMember(document, {{"format", "roots"}})) {
    error = Concat("unknown member \"", *bad, "\"");
    return false;
  }
  // One branch is a temporary, so the conditional makes roots a copy, kept alive to the end of the
  // function. Queued fields point into this copy, and Finish therefore has to run in here.
  const Json& roots = document.contains("roots") ? document["roots"] : Json::array();
  if (!roots.is_array()) {
    error = Concat("member \"roots\": expected an array, got ", JsonKindName(roots));
    return false;
  }
  // One reader serves all roots, and Finish runs once after the last, so a reference in roots[0]
  // can name an object under roots[1].
  HierarchyReader reader(store, scene);
  for (size_t i = 0; i < roots.size(); ++i)
    if (!reader.BuildNode(roots[i], nullptr, Concat("roots[", i, "]"))) {
      error = reader.error();
      return false;
    }
  if (reader.Finish()) return true;
  error = reader.error();
  return false;
}

}  // namespace engine
