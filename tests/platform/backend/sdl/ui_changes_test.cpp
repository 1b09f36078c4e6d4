// Where the interface draws otherwise than last kept, from its triangles alone.
#include "platform/backend/sdl/ui_changes.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 100;

// Quads of a flat colour, each [x, x + 10) x [y, y + 10), all in one batch on `texture`.
UiGeometry Quads(const std::vector<Vector2>& corners, const std::shared_ptr<Texture>& texture = nullptr) {
  UiGeometry g;
  for (const Vector2& c : corners) {
    const auto first = static_cast<uint32_t>(g.vertices.size());
    for (const Vector2& d : {Vector2{0, 0}, Vector2{10, 0}, Vector2{10, 10}, Vector2{0, 10}})
      g.vertices.push_back({c + d, d * 0.1f, Color::White()});
    g.indices.insert(g.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  g.batches.push_back({texture, 0, static_cast<uint32_t>(g.indices.size())});
  return g;
}

bool Covers(const TexelRects& rects, int x, int y) {
  for (const TexelRect& r : rects.rects())
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

TEST(UiChangesTest, OnlyWhatMovedOrChangedIsDrawnAgain) {
  const auto texture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  const struct {
    const char* what;
    std::function<void(UiGeometry&)> change;
    std::vector<std::pair<int, int>> covered, untouched;
  } cases[] = {
      {"nothing", [](UiGeometry&) {}, {}, {{15, 15}, {105, 55}, {150, 80}}},
      {"the second quad moves 30 to the right",
       [](UiGeometry& g) {
         for (size_t i = 4; i < 8; ++i) g.vertices[i].position.x += 30;
       },
       {{105, 55}, {135, 55}},
       {{15, 15}, {170, 55}}},
      {"one corner of the first quad changes colour",
       [](UiGeometry& g) { g.vertices[2].color = Color{1, 0, 0}; },
       {{15, 15}},
       {{105, 55}}},
      {"the texture's pixels change", [&](UiGeometry&) { texture->SetPixels({0, 0, 0, 255}); }, {{15, 15}, {105, 55}}, {{150, 80}}},
      {"a quad more: the triangles are not the same ones",
       [](UiGeometry& g) { g = Quads({{10, 10}, {100, 50}, {150, 80}}); },
       {{15, 15}, {150, 80}, {199, 0}},
       {}},
  };
  for (const auto& c : cases) {
    UiChanges changes;
    const UiGeometry before = Quads({{10, 10}, {100, 50}}, texture);
    EXPECT_TRUE(Covers(changes.Update(before, kWidth, kHeight), 199, 99)) << "the first frame is all new";
    UiGeometry after = before;
    c.change(after);
    const TexelRects changed = changes.Update(after, kWidth, kHeight);
    for (const auto& [x, y] : c.covered) EXPECT_TRUE(Covers(changed, x, y)) << c.what << ": " << x << ", " << y;
    for (const auto& [x, y] : c.untouched) EXPECT_FALSE(Covers(changed, x, y)) << c.what << ": " << x << ", " << y;
    EXPECT_TRUE(changes.Update(after, kWidth, kHeight).empty()) << c.what << ": kept for the next frame";
  }
}

TEST(UiChangesTest, AForgottenPictureIsAllChangedAndBoundsStayInside) {
  UiChanges changes;
  const UiGeometry ui = Quads({{-5, -5}, {195, 95}});
  changes.Update(ui, kWidth, kHeight);
  changes.Forget();
  const TexelRects all = changes.Update(ui, kWidth, kHeight);
  ASSERT_EQ(all.rects().size(), 1u);
  EXPECT_EQ(all.area(), static_cast<long>(kWidth) * kHeight);

  UiGeometry moved = ui;  // quads hanging over the picture's sides
  for (UiVertex& v : moved.vertices) v.position.x += 3;
  const TexelRects changed = changes.Update(moved, kWidth, kHeight);
  ASSERT_FALSE(changed.empty());
  for (const TexelRect& r : changed.rects()) {
    EXPECT_GE(r.x0, 0);
    EXPECT_GE(r.y0, 0);
    EXPECT_LE(r.x1, kWidth);
    EXPECT_LE(r.y1, kHeight);
  }
}

}  // namespace
