/*
 * Keeps the layer names and a collision matrix stored as one 32-bit row per layer, where bit b of
 * row a tells whether a and b collide. The setters refuse a number outside the range with a log
 * line and change nothing.
 */
#include "platform/physics/layers.h"

#include "platform/core/log.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

LayerTable::LayerTable() {
  names_[0] = "Default";
  collides_.fill(~0u);
}

int LayerTable::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
  static const std::string kNone;
  return InRange(layer) ? names_[static_cast<size_t>(layer)] : kNone;
}

bool LayerTable::SetLayerName(int layer, std::string name) {
  if (!InRange(layer)) {
    Debug::LogError(Concat("layer ", layer, " cannot be named \"", name, "\": layers are numbered 0 to 31"));
    return false;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
  if (!InRange(a) || !InRange(b)) {
    Debug::LogError(Concat("layer collision ", a, " / ", b, " ignored: layers are numbered 0 to 31"));
    return;
  }
  // For layers 3 and 5, one call changes bit 5 of row 3 and the other bit 3 of row 5.
  auto set = [&](int from, int to) {
    uint32_t& bits = collides_[static_cast<size_t>(from)];
    bits = collide ? (bits | Bit(to)) : (bits & ~Bit(to));
  };
  set(a, b);
  set(b, a);
}

}  // namespace engine
