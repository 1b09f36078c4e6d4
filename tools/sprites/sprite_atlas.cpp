/*
 * Collects finished pictures and, in one final step, packs them into a single texture. Add only
 * stores a picture; Write chooses every position, paints the atlas, then writes one description
 * per picture from those same positions. So all pictures must be added before Write is called. An
 * error ends the program, leaving files already written in place.
 */
#include "sprite_atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace paint {
namespace {

// Places and gaps are whole blocks of this many pixels, so that the first mipmap levels of one
// picture never take in another's pixels.
constexpr int kBlock = 8;
constexpr int kAtlasWidth = 1024;

// Leaves multiples of 8 alone and lifts the rest: 128 stays 128, 129 becomes 136.
int RoundUp(int v) { return (v + kBlock - 1) / kBlock * kBlock; }

struct Place {
  int x = 0, y = 0;
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "make_sprites: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

void SpriteAtlas::Add(std::string name, Canvas picture, SliceBorder border) {
  entries_.push_back({std::move(name), std::move(picture), border});
}

void SpriteAtlas::Write(const std::string& dir, const std::string& contentDir, const std::string& atlasName) const {
  // Shelves, tallest pictures first; the order of equal heights is the order they were added.
  std::vector<size_t> order(entries_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return entries_[a].picture.height() > entries_[b].picture.height();
  });
  std::vector<Place> places(entries_.size());
  int x = kBlock, y = kBlock, shelf = 0;
  for (size_t i : order) {
    const int w = RoundUp(entries_[i].picture.width()), h = RoundUp(entries_[i].picture.height());
    // The widest picture that fits is 1008 pixels, as a gap is kept on both sides; starting a new
    // shelf could not help a wider one.
    if (w + 2 * kBlock > kAtlasWidth) Fail(entries_[i].name + " is wider than the atlas");
    // Pictures 128 wide advance x by 136, so seven fit on a shelf and the eighth starts the next.
    if (x + w + kBlock > kAtlasWidth) x = kBlock, y += shelf + kBlock, shelf = 0;
    // Stored under the picture's index in entries_, not its sorted rank, since the loops below run
    // in the order of adding.
    places[i] = {x, y};
    x += w + kBlock;
    shelf = std::max(shelf, h);
  }
  // Doubling keeps the height a power of two: one shelf of 128 needs 144, giving 256.
  int height = kBlock;
  while (height < y + shelf + kBlock) height *= 2;

  Canvas atlas(kAtlasWidth, height);
  for (size_t i = 0; i < entries_.size(); ++i) atlas.Put(entries_[i].picture, places[i].x, places[i].y);
  atlas.Save(dir + "/" + atlasName + ".png", true);

  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    const std::string path = dir + "/" + e.name + ".sprite.json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) Fail("cannot write " + path);
    // The region has the picture's true size, without the rounding used for packing.
    std::fprintf(f, "{\"format\": \"sprite/1\", \"texture\": \"%s/%s\", \"rect\": [%d, %d, %d, %d]", contentDir.c_str(),
                 atlasName.c_str(), places[i].x, places[i].y, e.picture.width(), e.picture.height());
    const SliceBorder& b = e.border;
    if (b.left || b.bottom || b.right || b.top)
      std::fprintf(f, ", \"border\": [%d, %d, %d, %d]", b.left, b.bottom, b.right, b.top);
    std::fprintf(f, "}\n");
    // Buffered text may reach the disk only on closing, so a failed write can first show here.
    if (std::fclose(f) != 0) Fail("cannot write " + path);
  }
}

}  // namespace paint
