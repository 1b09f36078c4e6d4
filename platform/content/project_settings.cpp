/*
 * Loads the project settings and applies them to physics and time. The document is parsed into a
 * ProjectSettings record through its field table, then ApplyProjectSettings resolves layer keys
 * and names into lists of layer numbers. Those lists are complete before the first engine setter
 * is called, so a bad member leaves the engine's settings untouched.
 */
#include "platform/content/project_settings.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

struct ProjectSettings {
  NamedValues<std::string> layers;  // by layer number, "8": "Ground"
  std::vector<std::array<std::string, 2>> ignoreCollisions;
  // Empty when the file leaves it out, in which case the current engine value is kept.
  std::optional<Vector3> gravity;
  std::optional<float> fixedDeltaTime;
};

constexpr double kMaxGravity = 1000;       // m/s^2 on each axis
constexpr double kLongestFixedStep = 1.0;  // seconds

}  // namespace
}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::ProjectSettings);
ENGINE_DEFINE_STRUCT(engine::ProjectSettings, "ProjectSettings") {
  t.Field("layers", &engine::ProjectSettings::layers);
  t.Field("ignoreCollisions", &engine::ProjectSettings::ignoreCollisions);
  t.Field("gravity", &engine::ProjectSettings::gravity).Range(-engine::kMaxGravity, engine::kMaxGravity);
  t.Field("fixedDeltaTime", &engine::ProjectSettings::fixedDeltaTime).Above(0, engine::kLongestFixedStep);
}

namespace engine {
namespace {

// A layer number as the file writes it: "1" to "31", without signs or leading zeros.
std::optional<int> LayerNumber(const std::string& key) {
  // Compares text rather than parsing a number, so "08" and "+8" find no match. Layer 0 is outside
  // the loop and cannot be named by the file.
  for (int layer = 1; layer < kLayerCount; ++layer)
    if (key == std::to_string(layer)) return layer;
  return std::nullopt;
}

}  // namespace

bool ApplyProjectSettings(AssetStore& store, std::string& error) {
  const std::string file = kProjectSettingsPath;
  const auto text = store.LoadText(file);
  ProjectSettings settings;
  // A null text is tested first, so error is read below only when parsing has set it.
  if (!text || !ParseJsonDocument(text->text, "project/1", settings, error)) {
    error = file + ": " + (text ? error : "missing");
    return false;
  }
  const auto fail = [&](const std::string& member, const std::string& problem) {
    error = file + ": " + MemberError(member, problem);
    return false;
  };

  std::vector<std::pair<int, std::string>> layers;
  for (const auto& [key, name] : settings.layers) {
    const std::optional<int> layer = LayerNumber(key);
    if (!layer) return fail("layers." + key, Concat("\"", key, "\" is not a layer number from 1 to ", kLayerCount - 1));
    if (name.empty()) return fail("layers." + key, "expected a name, got \"\"");
    layers.emplace_back(*layer, name);
  }
  // The layer of a name, counting the names this file gives.
  const auto layerOf = [&](const std::string& name) {
    // The file's names are searched here because they reach Physics only at the end. With "8":
    // "Ground", Ground gives 8 even before Physics knows it; a name the file lacks goes to
    // Physics.
    for (const auto& [layer, n] : layers)
      if (n == name) return layer;
    return Physics::NameToLayer(name);
  };
  std::vector<std::pair<int, int>> ignored;
  for (size_t i = 0; i < settings.ignoreCollisions.size(); ++i) {
    const auto& [a, b] = settings.ignoreCollisions[i];
    for (const std::string& name : {a, b})
      if (layerOf(name) < 0)
        return fail(Concat("ignoreCollisions[", i, "]"), Concat("\"", name, "\" names a layer that has no number"));
    ignored.emplace_back(layerOf(a), layerOf(b));
  }

  // No check follows this point. Moving a setter above it would let a later failure leave the
  // settings half applied.
  for (const auto& [layer, name] : layers) Physics::SetLayerName(layer, name);
  for (const auto& [a, b] : ignored) Physics::IgnoreLayerCollision(a, b, true);
  Physics::SetGravity(settings.gravity.value_or(Physics::gravity()));
  Time::SetFixedDeltaTime(settings.fixedDeltaTime.value_or(Time::fixedDeltaTime()));
  return true;
}

}  // namespace engine
