// Pictures packed into one texture with a sprite description each, so that an interface drawn
// from them needs few texture changes (a software renderer pays for every draw call).
#pragma once

#include <string>
#include <vector>

#include "paint_canvas.h"

namespace paint {

struct SliceBorder {
  int left = 0, bottom = 0, right = 0, top = 0;  // pixels kept unstretched when drawn sliced
};

class SpriteAtlas {
 public:
  void Add(std::string name, Canvas picture, SliceBorder border = {});
  // Writes `<dir>/<atlasName>.png` and `<dir>/<name>.sprite.json` for every picture, each naming
  // its region of the atlas as `<contentDir>/<atlasName>`.
  void Write(const std::string& dir, const std::string& contentDir, const std::string& atlasName) const;

 private:
  struct Entry {
    std::string name;
    Canvas picture;
    SliceBorder border;
  };
  std::vector<Entry> entries_;
};

}  // namespace paint
