#include "gameplay/level_file.h"

#include <unordered_map>
#include <unordered_set>

#include "gameplay/game_color.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/content/template_reader.h"
#include "platform/core/strings.h"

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

constexpr float kGroundThickness = 0.5f;
constexpr float kWallHeight = 1.0f;
constexpr float kBlockHeight = 1.0f;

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
