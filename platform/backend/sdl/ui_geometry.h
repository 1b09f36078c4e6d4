#pragma once
// The user interface's draw list as 2D triangles in screen pixels (origin bottom-left, y up),
// in draw order, split into batches that share a texture. Images show their sprite (or, without
// one, a flat fill) in their colour over their visible shape, sliced ones in nine parts; text is
// laid out with the font atlas as docs/ui.md describes, its shadow and outline behind it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_system.h"

namespace engine {

class FontAtlas;
class Texture;

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UiBatch {
  std::shared_ptr<Texture> texture;  // nullptr: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// One draw item's vertices, to follow it from frame to frame.
struct UiPiece {
  const void* source = nullptr;  // the graphic
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t batch = 0;
};

struct UiGeometry {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  std::vector<UiPiece> pieces;  // in draw order
};

// Without a font, text is skipped.
void BuildUiGeometry(const std::vector<UiDrawItem>& items, FontAtlas* font, UiGeometry& out);

}  // namespace engine
