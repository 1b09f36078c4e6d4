/*
 * Checks that comparing one frame's interface geometry with the last marks the pixels to draw
 * again and leaves the others alone. Geometry builds a frame from quads, a UiChanges object takes
 * in that frame and then a changed one, and Covers asks whether a pixel lies in the returned
 * rectangles. The first Update has nothing to compare with, so a base frame must go in before the
 * one under test.
 */
#include "platform/backend/sdl/ui_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 100;

// Graphics as the interface's geometry holds them: one quad each, by name.
struct Quad {
  const void* source;
  Rect at;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
};

UiGeometry Geometry(const std::vector<Quad>& quads) {
  UiGeometry g;
  for (const Quad& q : quads) {
    const auto first = static_cast<uint32_t>(g.vertices.size());
    for (const Vector2 corner : {Vector2{q.at.xMin(), q.at.yMin()}, Vector2{q.at.xMin(), q.at.yMax()},
                                 Vector2{q.at.xMax(), q.at.yMax()}, Vector2{q.at.xMax(), q.at.yMin()}})
      g.vertices.push_back({corner, {0, 0}, q.color});
    // Each quad gets a batch of its own, even when neighbours share a texture. The piece below
    // refers to that batch by its index, so the batch has to be added first.
    g.batches.push_back({q.texture, static_cast<uint32_t>(g.indices.size()), 6});
    g.indices.insert(g.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    g.pieces.push_back({q.source, first, 4, static_cast<uint32_t>(g.batches.size() - 1)});
  }
  return g;
}

bool Covers(const TexelRects& rects, int x, int y) {
  // The far edges are excluded: a rectangle from 10 to 30 covers pixel 29 but not 30.
  for (const TexelRect& r : rects.rects())
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

TEST(UiChangesTest, OnlyWhatChangedIsMarkedWhereItWasAndIs) {
  const int a = 0, b = 0;  // two graphics, known by address
  const auto atlas = Texture::FromPixels(1, 1, {255, 255, 255, 255});
  const std::vector<Quad> before = {{&a, {10, 10, 20, 20}, Color::White(), nullptr}, {&b, {100, 50, 30, 30}, Color::White(), atlas}};
  const struct {
    const char* what;
    // A function and not a ready list, because one case alters the texture itself, which must
    // happen after the base frame has been taken in.
    std::function<std::vector<Quad>()> after;
    std::vector<Vector2> marked, unmarked;  // pixels
  } cases[] = {
      {"nothing changes", [&] { return before; }, {}, {{15, 15}, {110, 60}}},
      {"one moves",
       [&] {
         auto q = before;
         q[0].at.x = 50;
         return q;
       },
       {{15, 15}, {55, 15}},
       {{110, 60}}},
      {"one changes colour",
       [&] {
         auto q = before;
         q[1].color = Color::Black();
         return q;
       },
       {{110, 60}},
       {{15, 15}}},
      {"the last one vanishes", [&] { return std::vector<Quad>{before[0]}; }, {{110, 60}}, {{15, 15}}},
      // What was drawn over the vanished one is now drawn over nothing: it is drawn again too.
      {"the first one vanishes", [&] { return std::vector<Quad>{before[1]}; }, {{15, 15}, {110, 60}}, {}},
      {"one appears",
       [&] {
         auto q = before;
         // Static, so that its address outlives the lambda and stays distinct from those of the
         // other graphics.
         const static int c = 0;
         q.push_back({&c, {150, 5, 10, 10}, Color::White(), nullptr});
         return q;
       },
       {{155, 10}},
       {{15, 15}, {110, 60}}},
      {"they swap places in the drawing order", [&] { return std::vector<Quad>{before[1], before[0]}; },
       {{15, 15}, {110, 60}}, {}},
      {"its texture's pixels change",
       [&] {
         // The quad in before shares this texture, so the list comes back as it was and only the
         // pixels differ.
         atlas->SetPixels({0, 0, 0, 255});
         return before;
       },
       {{110, 60}},
       {{15, 15}}},
  };
  for (const auto& c : cases) {
    UiChanges changes;
    changes.Update(Geometry(before), kWidth, kHeight);
    const TexelRects marked = changes.Update(Geometry(c.after()), kWidth, kHeight);
    for (const Vector2 p : c.marked) EXPECT_TRUE(Covers(marked, p.x, p.y)) << c.what << " at " << p.x << ", " << p.y;
    for (const Vector2 p : c.unmarked) EXPECT_FALSE(Covers(marked, p.x, p.y)) << c.what << " at " << p.x << ", " << p.y;
    // Sample points cannot prove that nothing was marked, so this case asks for an empty result.
    if (c.marked.empty()) {
      EXPECT_TRUE(marked.empty()) << c.what;
    }
  }
}

// The first frame and a new window size have no last picture to keep.
TEST(UiChangesTest, TheFirstFrameAndANewSizeMarkEverything) {
  const int a = 0;
  UiChanges changes;
  const UiGeometry g = Geometry({{&a, {10, 10, 20, 20}, Color::White(), nullptr}});
  // The first frame marks 200 * 100 = 20000 pixels, the same frame again none, and with 20 more
  // rows the window marks 200 * 120 = 24000.
  EXPECT_EQ(changes.Update(g, kWidth, kHeight).area(), long{kWidth} * kHeight);
  EXPECT_TRUE(changes.Update(g, kWidth, kHeight).empty());
  EXPECT_EQ(changes.Update(g, kWidth, kHeight + 20).area(), long{kWidth} * (kHeight + 20));
  // All of it gone: where it was.
  const TexelRects gone = changes.Update(UiGeometry{}, kWidth, kHeight + 20);
  EXPECT_TRUE(Covers(gone, 15, 15));
  EXPECT_LT(gone.area(), long{kWidth} * kHeight);
}

}  // namespace
