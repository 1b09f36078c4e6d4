#include "gameplay/level_file.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "gameplay/game_color.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/content/template_reader.h"
#include "platform/core/strings.h"
#include "platform/math/scalar.h"

using engine::Concat;
using engine::Json;
using engine::MemberError;
using engine::Vector2;
using Vandrel::Game::GameColor;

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
constexpr const char* kLinePaintTemplate = "Entities/LinePaint";
constexpr const char* kKerbTemplates[] = {"Entities/KerbRed", "Entities/KerbWhite"};  // alternating stripes

constexpr float kGroundThickness = 0.5f;
constexpr float kWallHeight = 1.0f;
constexpr float kBlockHeight = 1.0f;

// The lot's markings, drawn from its geometry: an edge line inside every stretch of a ground piece's
// rim that borders no other piece, and a striped kerb along the foot of every wall.
constexpr float kLineInset = 0.35f;   // from the rim to the line's middle
constexpr float kLineWidth = 0.1f;
constexpr float kLineThickness = 0.01f;  // a film on the asphalt, under the bays' paint
constexpr float kShortestLine = 0.2f;
constexpr float kKerbHeight = 0.22f;
constexpr float kKerbOverhang = 0.08f;  // beyond the wall on each side
constexpr float kKerbStripe = 1.0f;     // about this long, a whole number of them per wall
constexpr float kKerbStep = 0.003f;     // each wall's kerb a little higher, so crossing kerbs do not flicker

// The members of a level file, one record per kind of element.
struct GroundPiece {
  Vector2 center, size;
};
struct WallPiece {
  Vector2 center, size;
  float height = kWallHeight;
  float heading = 0;
};
struct ColouredEntity {  // cars and goals
  std::string id;
  GameColor color = GameColor::Red;
  Vector2 pos;
  float heading = 0;
};
struct BulldozerEntity {
  std::string id;
  Vector2 pos;
  float heading = 0;
};
struct ItemEntity {  // coins and keys
  std::string id;
  Vector2 pos;
};
struct BlockEntity {
  std::string id;
  Vector2 pos;
  Vector2 size{1, 1};
  float heading = 0;
};
struct PoleEntity {
  std::string id;
  int group = 0;
  Vector2 pos;
};
struct LevelDocument {
  std::vector<GroundPiece> ground;
  std::vector<WallPiece> walls;
  std::vector<ColouredEntity> cars;
  std::vector<BulldozerEntity> bulldozers;
  std::vector<ColouredEntity> goals;
  std::vector<ItemEntity> coins;
  std::vector<ItemEntity> keys;
  std::vector<BlockEntity> blocks;
  std::vector<PoleEntity> poles;
  std::vector<std::string> inactive;
  std::vector<SolutionDrag> solution;
  std::string note;  // the designer's word on the puzzle, for the table of levels; the game ignores it
};

}  // namespace
}  // namespace LevelFile

ENGINE_DECLARE_STRUCT(LevelFile::GroundPiece);
ENGINE_DECLARE_STRUCT(LevelFile::WallPiece);
ENGINE_DECLARE_STRUCT(LevelFile::ColouredEntity);
ENGINE_DECLARE_STRUCT(LevelFile::BulldozerEntity);
ENGINE_DECLARE_STRUCT(LevelFile::ItemEntity);
ENGINE_DECLARE_STRUCT(LevelFile::BlockEntity);
ENGINE_DECLARE_STRUCT(LevelFile::PoleEntity);
ENGINE_DECLARE_STRUCT(LevelFile::LevelDocument);
ENGINE_DECLARE_STRUCT(LevelFile::SolutionDrag);

namespace LevelFile {
namespace {

// Every point lies within the lot's reach; sizes are positive and bounded.
void Point(engine::FieldRule rule) { rule.Required().Range(-kMaxCoordinate, kMaxCoordinate); }
void Size(engine::FieldRule rule) { rule.Above(0, kMaxSize); }
void Heading(engine::FieldRule rule) { rule.Range(-kMaxHeading, kMaxHeading); }

}  // namespace
}  // namespace LevelFile

ENGINE_DEFINE_STRUCT(LevelFile::GroundPiece, "GroundPiece") {
  using E = LevelFile::GroundPiece;
  LevelFile::Point(t.Field("center", &E::center));
  LevelFile::Size(t.Field("size", &E::size).Required());
}
ENGINE_DEFINE_STRUCT(LevelFile::WallPiece, "WallPiece") {
  using E = LevelFile::WallPiece;
  LevelFile::Point(t.Field("center", &E::center));
  LevelFile::Size(t.Field("size", &E::size).Required());
  t.Field("height", &E::height).Above(0, LevelFile::kMaxHeight);
  LevelFile::Heading(t.Field("heading", &E::heading));
}
ENGINE_DEFINE_STRUCT(LevelFile::ColouredEntity, "ColouredEntity") {
  using E = LevelFile::ColouredEntity;
  t.Field("id", &E::id).NonEmpty();
  t.Field("color", &E::color).Required();
  LevelFile::Point(t.Field("pos", &E::pos));
  LevelFile::Heading(t.Field("heading", &E::heading));
}
ENGINE_DEFINE_STRUCT(LevelFile::BulldozerEntity, "BulldozerEntity") {
  using E = LevelFile::BulldozerEntity;
  t.Field("id", &E::id).NonEmpty();
  LevelFile::Point(t.Field("pos", &E::pos));
  LevelFile::Heading(t.Field("heading", &E::heading));
}
ENGINE_DEFINE_STRUCT(LevelFile::ItemEntity, "ItemEntity") {
  using E = LevelFile::ItemEntity;
  t.Field("id", &E::id).NonEmpty();
  LevelFile::Point(t.Field("pos", &E::pos));
}
ENGINE_DEFINE_STRUCT(LevelFile::BlockEntity, "BlockEntity") {
  using E = LevelFile::BlockEntity;
  t.Field("id", &E::id).NonEmpty();
  LevelFile::Point(t.Field("pos", &E::pos));
  LevelFile::Size(t.Field("size", &E::size));
  LevelFile::Heading(t.Field("heading", &E::heading));
}
ENGINE_DEFINE_STRUCT(LevelFile::PoleEntity, "PoleEntity") {
  using E = LevelFile::PoleEntity;
  t.Field("id", &E::id).NonEmpty();
  t.Field("group", &E::group).Required();
  LevelFile::Point(t.Field("pos", &E::pos));
}
ENGINE_DEFINE_STRUCT(LevelFile::SolutionDrag, "SolutionDrag") {
  using E = LevelFile::SolutionDrag;
  t.Field("id", &E::id).Required();
  LevelFile::Point(t.Field("path", &E::path).NonEmpty());
}
ENGINE_DEFINE_STRUCT(LevelFile::LevelDocument, "LevelDocument") {
  using E = LevelFile::LevelDocument;
  t.Field("ground", &E::ground);
  t.Field("walls", &E::walls);
  t.Field("cars", &E::cars);
  t.Field("bulldozers", &E::bulldozers);
  t.Field("goals", &E::goals);
  t.Field("coins", &E::coins);
  t.Field("keys", &E::keys);
  t.Field("blocks", &E::blocks);
  t.Field("poles", &E::poles);
  t.Field("inactive", &E::inactive);
  t.Field("solution", &E::solution);
  t.Field("note", &E::note);
}

namespace LevelFile {
namespace {

Json Placement(Vector2 p, float y, float heading, const Json& scale = nullptr) {
  Json t = {{"position", {p.x, y, p.y}}, {"rotation", {0, heading, 0}}};
  if (!scale.is_null()) t["scale"] = scale;
  return t;
}

Json Instance(const std::string& templ, Json transform) {
  return {{"instance", templ}, {"transform", std::move(transform)}};
}

Json Fields(const char* type, Json fields) { return Json::array({{{"type", type}, {"fields", std::move(fields)}}}); }

std::string ColorName(GameColor color) { return *engine::EnumTraits<GameColor>::Info().NameOf(static_cast<int>(color)); }

// The level's children in the order they are made, with the entities found by id.
class LevelBuilder {
 public:
  explicit LevelBuilder(std::string& error) : error_(error) {}

  void Add(const std::string& name, Json instance) {
    instance["name"] = name;
    children_.push_back(std::move(instance));
  }

  // The entities of one list, each made by `make(entry)`. An entity is named by its id, or by
  // `prefix` and its index when it has none; ids must be unique within the level.
  template <class Entry, class Make>
  bool AddEach(const std::vector<Entry>& list, const char* member, const char* prefix, bool vehicles, Make make) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string id = list[i].id.empty() ? Concat(prefix, i) : list[i].id;
      const std::string at = Concat(member, "[", i, "].id");
      if (id.find('/') != std::string::npos) return Fail(at, Concat("\"", id, "\" may not contain '/'"));
      if (!entities_.emplace(id, children_.size()).second) return Fail(at, Concat("\"", id, "\" is used twice"));
      if (vehicles) vehicles_.insert(id);
      Add(id, make(list[i]));
    }
    return true;
  }

  // Switches off the named entities; one look-up each, so long lists stay cheap.
  bool SwitchOff(const std::vector<std::string>& ids) {
    for (size_t i = 0; i < ids.size(); ++i) {
      const auto it = entities_.find(ids[i]);
      if (it == entities_.end())
        return Fail(Concat("inactive[", i, "]"), Concat("\"", ids[i], "\" is not the id of an entity of this level"));
      children_[it->second]["active"] = false;
    }
    return true;
  }

  bool CheckSolution(const std::vector<SolutionDrag>& drags) {
    for (size_t i = 0; i < drags.size(); ++i)
      if (!vehicles_.count(drags[i].id))
        return Fail(Concat("solution[", i, "].id"), Concat("\"", drags[i].id, "\" is not a car or bulldozer of this level"));
    return true;
  }

  Json TakeChildren() { return std::move(children_); }

 private:
  bool Fail(const std::string& member, const std::string& problem) {
    error_ = MemberError(member, problem);
    return false;
  }

  std::string& error_;
  Json children_ = Json::array({{{"name", "RouteLines"}}, {{"name", "StartLines"}}});
  std::unordered_map<std::string, size_t> entities_;  // id -> index in children_
  std::unordered_set<std::string> vehicles_;
};

// A ground piece's footprint.
struct Footprint {
  float x0, z0, x1, z1;
  explicit Footprint(const GroundPiece& g)
      : x0(g.center.x - g.size.x / 2), z0(g.center.y - g.size.y / 2), x1(g.center.x + g.size.x / 2),
        z1(g.center.y + g.size.y / 2) {}
  bool Contains(float x, float z) const { return x0 <= x && x <= x1 && z0 <= z && z <= z1; }
};

// [lo, hi] less the intervals cut out of it.
std::vector<std::pair<float, float>> Subtract(float lo, float hi, std::vector<std::pair<float, float>> cuts) {
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<float, float>> left;
  for (const auto& [a, b] : cuts) {
    if (b <= lo || a >= hi) continue;
    if (a > lo) left.emplace_back(lo, a);
    lo = std::max(lo, b);
  }
  if (hi > lo) left.emplace_back(lo, hi);
  return left;
}

// The edge lines of the lot: along each side of each piece, inset, except where another piece
// carries the ground on past that side (a bridge, the other arm of an L). There the line breaks off
// where the other piece's own lines take over, and a line whose side ends at such a join runs on to
// meet the line beyond it, so the lines of joined pieces meet at corners instead of crossing joins.
void AddEdgeLines(const std::vector<GroundPiece>& ground, Json& markings) {
  constexpr float kTouch = 0.01f;
  std::vector<Footprint> pieces;
  for (const GroundPiece& g : ground) pieces.emplace_back(g);
  const auto elsewhere = [&](size_t self, float x, float z) {
    for (size_t j = 0; j < pieces.size(); ++j)
      if (j != self && pieces[j].Contains(x, z)) return true;
    return false;
  };
  const auto line = [&](float x0, float z0, float x1, float z1) {
    const Vector2 centre{(x0 + x1) / 2, (z0 + z1) / 2};
    Json paint = Instance(kLinePaintTemplate, Placement(centre, kLineThickness / 2, 0, {x1 - x0, kLineThickness, z1 - z0}));
    paint["name"] = Concat("line", markings.size());
    markings.push_back(std::move(paint));
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Footprint& p = pieces[i];
    // Each side: where it lies across (z of a side along x, x of one along z), which way is out.
    struct Side {
      float at, out;
      bool alongX;
    };
    for (const Side side : {Side{p.z0, -1, true}, Side{p.z1, 1, true}, Side{p.x0, -1, false}, Side{p.x1, 1, false}}) {
      const float start = side.alongX ? p.x0 : p.z0, end = side.alongX ? p.x1 : p.z1;
      const float across = side.at - side.out * kLineInset, beyond = side.at + side.out * kTouch;
      // A point of the line's own axis: (along, across) on the ground.
      const auto point = [&](float along, float at) { return side.alongX ? Vector2{along, at} : Vector2{at, along}; };
      const auto carriedOn = [&](float along, float at) {
        const Vector2 q = point(along, at);
        return elsewhere(i, q.x, q.y);
      };
      const float lo = start + (carriedOn(start - kTouch, across) ? -kLineInset : kLineInset);
      const float hi = end + (carriedOn(end + kTouch, across) ? kLineInset : -kLineInset);
      std::vector<std::pair<float, float>> cuts;
      for (size_t j = 0; j < pieces.size(); ++j) {
        const Footprint& q = pieces[j];
        const bool reachesPast = side.alongX ? q.z0 <= beyond && beyond <= q.z1 : q.x0 <= beyond && beyond <= q.x1;
        if (j == i || !reachesPast) continue;
        cuts.emplace_back((side.alongX ? q.x0 : q.z0) + kLineInset, (side.alongX ? q.x1 : q.z1) - kLineInset);
      }
      for (const auto& [a, b] : Subtract(lo, hi, cuts)) {
        if (b - a < kShortestLine) continue;
        const Vector2 from = point(a, across - kLineWidth / 2), to = point(b, across + kLineWidth / 2);
        line(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y));
      }
    }
  }
}

// A kerb at the foot of each wall, a little wider than it, in stripes along its length.
void AddKerbs(const std::vector<WallPiece>& walls, Json& markings) {
  for (size_t w = 0; w < walls.size(); ++w) {
    const WallPiece& wall = walls[w];
    const float height = kKerbHeight + kKerbStep * static_cast<float>(w % 8);
    if (wall.height < height * 1.5f) continue;  // a kerb would hide a wall that low
    const bool alongX = wall.size.x >= wall.size.y;
    const float length = (alongX ? wall.size.x : wall.size.y) + 2 * kKerbOverhang;
    const float width = (alongX ? wall.size.y : wall.size.x) + 2 * kKerbOverhang;
    const int stripes = std::max(1, static_cast<int>(std::lround(length / kKerbStripe)));
    const float stripe = length / static_cast<float>(stripes);
    // The wall's own axes on the ground (yaw `heading`: local x goes to (cos, -sin), z to (sin, cos)).
    const float yaw = wall.heading * engine::kPi / 180;
    const Vector2 axis = alongX ? Vector2{std::cos(yaw), -std::sin(yaw)} : Vector2{std::sin(yaw), std::cos(yaw)};
    for (int i = 0; i < stripes; ++i) {
      const float along = -length / 2 + (static_cast<float>(i) + 0.5f) * stripe;
      const Vector2 centre{wall.center.x + axis.x * along, wall.center.y + axis.y * along};
      const Json scale = alongX ? Json{stripe, height, width} : Json{width, height, stripe};
      Json kerb = Instance(kKerbTemplates[i % 2], Placement(centre, height / 2, wall.heading, scale));
      kerb["name"] = Concat("kerb", w, "_", i);
      markings.push_back(std::move(kerb));
    }
  }
}

std::optional<Json> Build(const LevelDocument& level, std::string& error) {
  LevelBuilder b(error);
  for (size_t i = 0; i < level.ground.size(); ++i) {
    const GroundPiece& g = level.ground[i];
    b.Add(Concat("ground", i), Instance(kGroundTemplate, Placement(g.center, 0, 0, {g.size.x, kGroundThickness, g.size.y})));
  }
  for (size_t i = 0; i < level.walls.size(); ++i) {
    const WallPiece& w = level.walls[i];
    b.Add(Concat("wall", i), Instance(kWallTemplate, Placement(w.center, w.height / 2, w.heading, {w.size.x, w.height, w.size.y})));
  }
  const auto coloured = [](const char* templ) {
    return [templ](const ColouredEntity& e) { return Instance(templ + ColorName(e.color), Placement(e.pos, 0, e.heading)); };
  };
  const auto item = [](const char* templ) {
    return [templ](const ItemEntity& e) { return Instance(templ, Placement(e.pos, 0, 0)); };
  };
  const bool built =
      b.AddEach(level.cars, "cars", "car", true, coloured(kCarTemplate)) &&
      b.AddEach(level.bulldozers, "bulldozers", "bulldozer", true,
                [](const BulldozerEntity& e) { return Instance(kBulldozerTemplate, Placement(e.pos, 0, e.heading)); }) &&
      b.AddEach(level.goals, "goals", "goal", false, coloured(kGoalTemplate)) &&
      b.AddEach(level.coins, "coins", "coin", false, item(kCoinTemplate)) &&
      b.AddEach(level.keys, "keys", "key", false, item(kKeyTemplate)) &&
      b.AddEach(level.blocks, "blocks", "block", false,
                [](const BlockEntity& e) {
                  return Instance(kBlockTemplate,
                                  Placement(e.pos, kBlockHeight / 2, e.heading, {e.size.x, kBlockHeight, e.size.y}));
                }) &&
      b.AddEach(level.poles, "poles", "pole", false, [](const PoleEntity& e) {
        Json pole = Instance(kPoleTemplate, Placement(e.pos, 0, 0));
        pole["components"] = Fields("Vandrel.Game.Pole", {{"_group", e.group}});
        return pole;
      });
  if (!built || !b.SwitchOff(level.inactive) || !b.CheckSolution(level.solution)) return std::nullopt;
  Json markings = Json::array();
  AddEdgeLines(level.ground, markings);
  AddKerbs(level.walls, markings);
  b.Add("Markings", {{"children", std::move(markings)}});

  const std::string name = "Level";
  Json root = {{"name", name},
               {"components", Fields("Vandrel.Game.Level", {{"_routeLineRoot", {{"path", name + "/RouteLines"}}},
                                                            {"_startLineRoot", {{"path", name + "/StartLines"}}}})},
               {"children", b.TakeChildren()}};
  return Json{{"format", "template/1"}, {"root", std::move(root)}};
}

}  // namespace

std::optional<Json> ToTemplate(const Json& level, std::string& error) {
  LevelDocument doc;
  if (!engine::ReadJsonDocument(level, kFormat, doc, error)) return std::nullopt;
  return Build(doc, error);
}

std::optional<std::vector<SolutionDrag>> ReadSolution(const Json& level, std::string& error) {
  LevelDocument doc;
  if (!engine::ReadJsonDocument(level, kFormat, doc, error) || !Build(doc, error)) return std::nullopt;
  return std::move(doc.solution);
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
