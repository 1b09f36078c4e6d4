#include "gameplay/level_file.h"

#include <set>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/content/template_reader.h"
#include "platform/core/strings.h"

using engine::Concat;
using engine::Json;

namespace LevelFile {
namespace {

// Entity templates the level is assembled from; the look of every entity is theirs.
constexpr const char* kCarTemplate = "Entities/Car_";   // + colour name
constexpr const char* kGoalTemplate = "Entities/Goal_";  // + colour name
constexpr const char* kBulldozerTemplate = "Entities/Bulldozer";
constexpr const char* kGroundTemplate = "Entities/Ground";
constexpr const char* kWallTemplate = "Entities/Wall";
constexpr const char* kCoinTemplate = "Entities/Coin";
constexpr const char* kKeyTemplate = "Entities/Key";
constexpr const char* kBlockTemplate = "Entities/Block";
constexpr const char* kPoleTemplate = "Entities/Pole";

constexpr float kGroundThickness = 0.5f;
constexpr float kWallHeight = 1.0f;
constexpr float kBlockHeight = 1.0f;

const char* const kColors[] = {"Red", "Blue", "Green", "Yellow"};
const std::set<std::string> kMembers = {"format", "ground", "walls", "cars", "bulldozers", "goals", "coins",
                                        "keys", "blocks", "poles", "inactive", "solution"};

// Reads the members of one level file, collecting the first error with its member path.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = "member \"" + where + "\": " + what;
    return false;
  }
  bool failed() const { return !error_.empty(); }

  const Json* List(const Json& level, const char* name) {
    if (!level.contains(name)) return nullptr;
    const Json& list = level[name];
    if (!list.is_array()) {
      Fail(name, "expected an array");
      return nullptr;
    }
    return &list;
  }

  bool Object(const Json& v, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!v.is_object()) return Fail(where, "expected an object");
    for (const auto& [key, value] : v.items()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) return Fail(where + "." + key, "unknown member");
    }
    return true;
  }

  bool Number(const Json& v, const std::string& where, float& out) {
    if (!v.is_number()) return Fail(where, "expected a number");
    out = v.get<float>();
    return true;
  }

  // A ground point [x, z].
  bool Point(const Json& obj, const std::string& where, const char* key, engine::Vector2& out, bool required = true) {
    if (!obj.contains(key)) return required ? Fail(where + "." + key, "missing") : true;
    const Json& v = obj[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Fail(where + "." + key, "expected [x, z]");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }

  bool Size(const Json& obj, const std::string& where, const char* key, engine::Vector2& out, bool required = true) {
    if (!Point(obj, where, key, out, required)) return false;
    if (obj.contains(key) && (out.x <= 0 || out.y <= 0)) return Fail(where + "." + key, "sizes must be positive");
    return true;
  }

  bool Heading(const Json& obj, const std::string& where, float& out) {
    out = 0;
    return !obj.contains("heading") || Number(obj["heading"], where + ".heading", out);
  }

  bool Color(const Json& obj, const std::string& where, std::string& out) {
    if (!obj.contains("color")) return Fail(where + ".color", "missing");
    const Json& v = obj["color"];
    if (v.is_string())
      for (const char* c : kColors)
        if (v.get<std::string>() == c) {
          out = c;
          return true;
        }
    return Fail(where + ".color", "expected one of Red, Blue, Green, Yellow");
  }

  // Entity ids name the objects; they must be unique within the level.
  bool Id(const Json& obj, const std::string& where, std::string& out, const std::string& fallback) {
    if (!obj.contains("id")) {
      out = fallback;
    } else if (!obj["id"].is_string() || obj["id"].get<std::string>().empty()) {
      return Fail(where + ".id", "expected a non-empty string");
    } else {
      out = obj["id"].get<std::string>();
      if (out.find('/') != std::string::npos) return Fail(where + ".id", "may not contain '/'");
    }
    if (!ids_.insert(out).second) return Fail(where + ".id", "\"" + out + "\" is used twice");
    return true;
  }
  bool HasId(const std::string& id) const { return ids_.count(id) != 0; }
  void AddVehicle(const std::string& id) { vehicles_.insert(id); }
  bool IsVehicle(const std::string& id) const { return vehicles_.count(id) != 0; }

 private:
  std::string& error_;
  std::set<std::string> ids_;
  std::set<std::string> vehicles_;
};

Json Placement(float x, float y, float z, float heading, const Json& scale = nullptr) {
  Json t = {{"position", {x, y, z}}, {"rotation", {0, heading, 0}}};
  if (!scale.is_null()) t["scale"] = scale;
  return t;
}

Json Instance(const std::string& templ, const std::string& name, Json transform) {
  return {{"instance", templ}, {"name", name}, {"transform", std::move(transform)}};
}

Json Fields(const char* type, Json fields) { return Json::array({{{"type", type}, {"fields", std::move(fields)}}}); }

}  // namespace

std::optional<Json> ToTemplate(const Json& level, std::string& error) {
  Reader r(error);
  if (!level.is_object()) {
    r.Fail("(document)", "expected an object");
    return std::nullopt;
  }
  for (const auto& [key, value] : level.items())
    if (!kMembers.count(key)) r.Fail(key, "unknown member");

  Json children = Json::array({{{"name", "RouteLines"}}, {{"name", "StartLines"}}});
  auto each = [&](const char* member, auto&& build) {
    if (const Json* list = r.List(level, member))
      for (size_t i = 0; i < list->size() && !r.failed(); ++i) build((*list)[i], Concat(member, "[", i, "]"), i);
  };

  each("ground", [&](const Json& g, const std::string& at, size_t i) {
    engine::Vector2 c, s;
    if (!r.Object(g, at, {"center", "size"}) || !r.Point(g, at, "center", c) || !r.Size(g, at, "size", s)) return;
    children.push_back(Instance(kGroundTemplate, Concat("ground", i), Placement(c.x, 0, c.y, 0, {s.x, kGroundThickness, s.y})));
  });
  each("walls", [&](const Json& w, const std::string& at, size_t i) {
    engine::Vector2 c, s;
    float h = kWallHeight, heading;
    if (!r.Object(w, at, {"center", "size", "height", "heading"}) || !r.Point(w, at, "center", c) ||
        !r.Size(w, at, "size", s) || !r.Heading(w, at, heading))
      return;
    if (w.contains("height") && !r.Number(w["height"], at + ".height", h)) return;
    children.push_back(Instance(kWallTemplate, Concat("wall", i), Placement(c.x, h / 2, c.y, heading, {s.x, h, s.y})));
  });
  each("cars", [&](const Json& c, const std::string& at, size_t i) {
    engine::Vector2 p;
    float heading;
    std::string id, color;
    if (!r.Object(c, at, {"id", "color", "pos", "heading"}) || !r.Id(c, at, id, Concat("car", i)) ||
        !r.Color(c, at, color) || !r.Point(c, at, "pos", p) || !r.Heading(c, at, heading))
      return;
    r.AddVehicle(id);
    children.push_back(Instance(kCarTemplate + color, id, Placement(p.x, 0, p.y, heading)));
  });
  each("bulldozers", [&](const Json& b, const std::string& at, size_t i) {
    engine::Vector2 p;
    float heading;
    std::string id;
    if (!r.Object(b, at, {"id", "pos", "heading"}) || !r.Id(b, at, id, Concat("bulldozer", i)) ||
        !r.Point(b, at, "pos", p) || !r.Heading(b, at, heading))
      return;
    r.AddVehicle(id);
    children.push_back(Instance(kBulldozerTemplate, id, Placement(p.x, 0, p.y, heading)));
  });
  each("goals", [&](const Json& g, const std::string& at, size_t i) {
    engine::Vector2 p;
    float heading;
    std::string id, color;
    if (!r.Object(g, at, {"id", "color", "pos", "heading"}) || !r.Id(g, at, id, Concat("goal", i)) ||
        !r.Color(g, at, color) || !r.Point(g, at, "pos", p) || !r.Heading(g, at, heading))
      return;
    children.push_back(Instance(kGoalTemplate + color, id, Placement(p.x, 0, p.y, heading)));
  });
  each("coins", [&](const Json& c, const std::string& at, size_t i) {
    engine::Vector2 p;
    std::string id;
    if (!r.Object(c, at, {"id", "pos"}) || !r.Id(c, at, id, Concat("coin", i)) || !r.Point(c, at, "pos", p)) return;
    children.push_back(Instance(kCoinTemplate, id, Placement(p.x, 0, p.y, 0)));
  });
  each("keys", [&](const Json& k, const std::string& at, size_t i) {
    engine::Vector2 p;
    std::string id;
    if (!r.Object(k, at, {"id", "pos"}) || !r.Id(k, at, id, Concat("key", i)) || !r.Point(k, at, "pos", p)) return;
    children.push_back(Instance(kKeyTemplate, id, Placement(p.x, 0, p.y, 0)));
  });
  each("blocks", [&](const Json& b, const std::string& at, size_t i) {
    engine::Vector2 p, s{1, 1};
    float heading;
    std::string id;
    if (!r.Object(b, at, {"id", "pos", "size", "heading"}) || !r.Id(b, at, id, Concat("block", i)) ||
        !r.Point(b, at, "pos", p) || !r.Size(b, at, "size", s, false) || !r.Heading(b, at, heading))
      return;
    children.push_back(Instance(kBlockTemplate, id, Placement(p.x, kBlockHeight / 2, p.y, heading, {s.x, kBlockHeight, s.y})));
  });
  each("poles", [&](const Json& pole, const std::string& at, size_t i) {
    engine::Vector2 p;
    std::string id;
    if (!r.Object(pole, at, {"id", "group", "pos"}) || !r.Id(pole, at, id, Concat("pole", i)) ||
        !r.Point(pole, at, "pos", p))
      return;
    if (!pole.contains("group") || !pole["group"].is_number_integer()) {
      r.Fail(at + ".group", "expected a whole number");
      return;
    }
    Json inst = Instance(kPoleTemplate, id, Placement(p.x, 0, p.y, 0));
    inst["components"] = Fields("Vandrel.Game.Pole", {{"_group", pole["group"].get<int>()}});
    children.push_back(std::move(inst));
  });

  // Entities authored but switched off.
  if (const Json* inactive = r.List(level, "inactive"))
    for (size_t i = 0; i < inactive->size() && !r.failed(); ++i) {
      const Json& id = (*inactive)[i];
      const std::string at = Concat("inactive[", i, "]");
      if (!id.is_string() || !r.HasId(id.get<std::string>())) {
        r.Fail(at, "expected the id of an entity of this level");
        break;
      }
      for (Json& child : children)
        if (child.value("name", "") == id.get<std::string>()) child["active"] = false;
    }
  if (!r.failed())
    if (const auto solution = ReadSolution(level, error))
      for (size_t i = 0; i < solution->size(); ++i)
        if (!r.IsVehicle((*solution)[i].id)) {
          r.Fail(Concat("solution[", i, "].id"), "\"" + (*solution)[i].id + "\" is not a car or bulldozer of this level");
          break;
        }
  if (r.failed()) return std::nullopt;

  const std::string name = "Level";
  Json root = {{"name", name},
               {"components", Fields("Vandrel.Game.Level", {{"_routeLineRoot", {{"path", name + "/RouteLines"}}},
                                                            {"_startLineRoot", {{"path", name + "/StartLines"}}}})},
               {"children", std::move(children)}};
  return Json{{"format", "template/1"}, {"root", std::move(root)}};
}

std::optional<std::vector<SolutionDrag>> ReadSolution(const Json& level, std::string& error) {
  Reader r(error);
  std::vector<SolutionDrag> drags;
  if (!level.is_object() || !level.contains("solution")) return drags;
  const Json* list = r.List(level, "solution");
  for (size_t i = 0; list && i < list->size() && !r.failed(); ++i) {
    const Json& d = (*list)[i];
    const std::string at = Concat("solution[", i, "]");
    if (!r.Object(d, at, {"id", "path"})) break;
    if (!d.contains("id") || !d["id"].is_string()) {
      r.Fail(at + ".id", "expected the id of a car or bulldozer");
      break;
    }
    SolutionDrag drag{d["id"].get<std::string>(), {}};
    if (!d.contains("path") || !d["path"].is_array() || d["path"].empty()) {
      r.Fail(at + ".path", "expected a non-empty array of [x, z] points");
      break;
    }
    for (size_t k = 0; k < d["path"].size(); ++k) {
      const Json& p = d["path"][k];
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        r.Fail(Concat(at, ".path[", k, "]"), "expected [x, z]");
        break;
      }
      drag.path.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    drags.push_back(std::move(drag));
  }
  if (r.failed()) return std::nullopt;
  return drags;
}

namespace {
[[maybe_unused]] const bool kRegistered = (engine::AssetStore::RegisterTemplateFormat(
                                               kFormat,
                                               [](engine::AssetStore& store, const std::string& path, const Json& doc,
                                                  std::string& error) -> engine::GameObject* {
                                                 const std::optional<Json> templ = ToTemplate(doc, error);
                                                 return templ ? engine::BuildTemplate(store, path, *templ, error)
                                                              : nullptr;
                                               }),
                                           true);
}  // namespace

}  // namespace LevelFile
