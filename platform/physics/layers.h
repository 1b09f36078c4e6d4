#pragma once
// The 32 layers an object can be on: their names, and which layers collide with which.
//
// A layer mask is an int whose bit n stands for layer n (~0: every layer). Layer 0 is named
// "Default"; the others are unnamed until content or the game names them. By default every layer
// collides with every layer.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr int kAllLayers = ~0;

class LayerTable {
 public:
  LayerTable();

  // The first layer with that name, or -1.
  int NameToLayer(std::string_view name) const;
  // The layer's name; empty for an unnamed layer or a number outside 0..31.
  const std::string& LayerToName(int layer) const;
  // False (with a log line) for a number outside 0..31.
  bool SetLayerName(int layer, std::string name);

  // Symmetric: a collides with b exactly when b collides with a.
  void SetCollision(int a, int b, bool collide);
  bool Collide(int a, int b) const { return (collides_[Index(a)] >> Index(b)) & 1u; }

  // Objects on a layer outside 0..31 count as being on layer 0.
  static int Index(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
  static uint32_t Bit(int layer) { return 1u << Index(layer); }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> collides_;
};

}  // namespace engine
