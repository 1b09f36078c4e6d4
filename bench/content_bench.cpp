// Cloning a template of 200 objects read from a template file, as a level load does; reading a
// template as deep as the reader allows.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/clone.h"
#include "tests/support/scratch_dir.h"

using namespace engine;

namespace contentbench {

// A component with a few authored fields of the usual kinds, references included.
class Piece : public Component {
 public:
  int index = 0;
  float speed = 1;
  std::string label;
  Vector3 offset;
  std::vector<int> numbers;
  Ref<GameObject> next;
  Ref<Transform> anchor;
};

}  // namespace contentbench

ENGINE_COMPONENT(contentbench::Piece, "Bench.Piece") {
  t.Field("index", &contentbench::Piece::index);
  t.Field("speed", &contentbench::Piece::speed);
  t.Field("label", &contentbench::Piece::label);
  t.Field("offset", &contentbench::Piece::offset);
  t.Field("numbers", &contentbench::Piece::numbers);
  t.Field("next", &contentbench::Piece::next);
  t.Field("anchor", &contentbench::Piece::anchor);
}

namespace {

// A root with 19 groups of 10 objects and 9 loose ones (200 objects), each piece pointing at
// the next group and at the root.
Json MakeLevelLike() {
  Json children = Json::array();
  for (int g = 0; g < 19; ++g) {
    Json group = {{"name", "Group" + std::to_string(g)}, {"children", Json::array()}};
    for (int i = 0; i < 9; ++i) {
      Json piece = {{"type", "Bench.Piece"},
                    {"fields",
                     {{"index", i},
                      {"label", "piece"},
                      {"offset", {i, 0, g}},
                      {"numbers", {1, 2, 3}},
                      {"next", {{"path", "Level/Group" + std::to_string((g + 1) % 19)}}},
                      {"anchor", {{"path", "Level"}}}}}};
      group["children"].push_back({{"name", "Piece" + std::to_string(i)},
                                   {"transform", {{"position", {i, 0, g}}}},
                                   {"components", Json::array({piece})}});
    }
    children.push_back(group);
  }
  for (int i = 0; i < 9; ++i) children.push_back({{"name", "Loose" + std::to_string(i)}});
  return {{"format", "template/1"}, {"root", {{"name", "Level"}, {"children", children}}}};
}

void BM_CloneTemplateOf200Objects(benchmark::State& state) {
  const enginetest::ScratchDir dir("bench-content");
  dir.Write("Levels/big.json", MakeLevelLike().dump());
  Engine e;
  AssetStore::Current().SetRoot(dir.path());
  GameObject* level = AssetStore::Current().LoadTemplate("Levels/big");
  if (!level) {
    state.SkipWithError("the template did not load");
    return;
  }
  for (auto _ : state) {
    GameObject* copy = Instantiate(*level);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    e.DestroyImmediate(*copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(e.objectCount());
}
BENCHMARK(BM_CloneTemplateOf200Objects)->Unit(benchmark::kMicrosecond);

// A chain 64 objects deep (the most the reader takes), each link with 4 leaves beside the next
// link and a piece whose reference is resolved by path: 320 objects, paths up to 64 names long.
std::string MakeDeepest() {
  Json node = {{"name", "Link63"}};
  for (int depth = 62; depth >= 0; --depth) {
    Json children = Json::array({node});
    for (int i = 0; i < 4; ++i)
      children.push_back({{"name", "Leaf" + std::to_string(i)},
                          {"components", Json::array({{{"type", "Bench.Piece"},
                                                       {"fields", {{"index", i}, {"anchor", {{"path", "Link0"}}}}}}})}});
    node = {{"name", "Link" + std::to_string(depth)}, {"children", children}};
  }
  return Json{{"format", "template/1"}, {"root", node}}.dump();
}

void BM_ReadTemplateAtTheDepthLimit(benchmark::State& state) {
  const std::string text = MakeDeepest();
  Engine e;
  AssetStore& store = AssetStore::Current();
  for (auto _ : state) {
    std::string error;
    if (!store.AddTemplate("Bench/deep", "deep.json", text, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    store.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadTemplateAtTheDepthLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
