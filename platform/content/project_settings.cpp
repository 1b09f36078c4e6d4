#include "platform/content/project_settings.h"

#include <vector>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace engine {

bool ApplyProjectSettings(AssetStore& store, std::string& error) {
  const std::string file = kProjectSettingsPath;
  const auto text = store.LoadText(file);
  if (!text) {
    error = file + ": missing";
    return false;
  }
  std::string problem;
  const std::optional<Json> doc = ParseJson(text->text, &problem);
  auto fail = [&](const std::string& member, const std::string& what) {
    error = file + ": member \"" + member + "\": " + what;
    return false;
  };
  if (!doc) return fail("(document)", problem);
  if (!doc->is_object() || doc->value("format", "") != "project/1") return fail("format", "expected \"project/1\"");

  std::vector<std::pair<int, std::string>> layers;
  if (doc->contains("layers")) {
    const Json& l = (*doc)["layers"];
    if (!l.is_object()) return fail("layers", "expected an object of layer number to name");
    for (const auto& [key, name] : l.items()) {
      int layer = -1;
      try {
        layer = std::stoi(key);
      } catch (...) {
      }
      if (layer < 1 || layer >= kLayerCount || std::to_string(layer) != key)
        return fail("layers." + key, "expected a layer number from 1 to " + std::to_string(kLayerCount - 1));
      if (!name.is_string() || name.get<std::string>().empty()) return fail("layers." + key, "expected a name");
      layers.emplace_back(layer, name.get<std::string>());
    }
  }
  std::vector<std::pair<std::string, std::string>> ignored;
  if (doc->contains("ignoreCollisions")) {
    const Json& pairs = (*doc)["ignoreCollisions"];
    if (!pairs.is_array()) return fail("ignoreCollisions", "expected an array of [layer, layer] names");
    for (size_t i = 0; i < pairs.size(); ++i) {
      const Json& p = pairs[i];
      if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
        return fail("ignoreCollisions[" + std::to_string(i) + "]", "expected [layer, layer] names");
      ignored.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
  }
  Vector3 gravity = Physics::gravity();
  if (doc->contains("gravity")) {
    const Json& g = (*doc)["gravity"];
    if (!g.is_array() || g.size() != 3 || !g[0].is_number() || !g[1].is_number() || !g[2].is_number())
      return fail("gravity", "expected [x, y, z]");
    gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
  }
  float fixedStep = Time::fixedDeltaTime();
  if (doc->contains("fixedDeltaTime")) {
    const Json& f = (*doc)["fixedDeltaTime"];
    if (!f.is_number() || f.get<float>() <= 0) return fail("fixedDeltaTime", "expected a positive number of seconds");
    fixedStep = f.get<float>();
  }

  // The layer of a name, counting the names this file gives.
  auto layerOf = [&](const std::string& name) {
    for (const auto& [layer, n] : layers)
      if (n == name) return layer;
    return Physics::NameToLayer(name);
  };
  std::vector<std::pair<int, int>> ignoredLayers;
  for (size_t i = 0; i < ignored.size(); ++i) {
    const int a = layerOf(ignored[i].first), b = layerOf(ignored[i].second);
    if (a < 0 || b < 0) return fail("ignoreCollisions[" + std::to_string(i) + "]", "names a layer that has no number");
    ignoredLayers.emplace_back(a, b);
  }

  for (const auto& [layer, name] : layers) Physics::SetLayerName(layer, name);
  for (const auto& [a, b] : ignoredLayers) Physics::IgnoreLayerCollision(a, b, true);
  Physics::SetGravity(gravity);
  Time::SetFixedDeltaTime(fixedStep);
  return true;
}

}  // namespace engine
