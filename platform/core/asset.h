#pragma once
// Base of shared, loadable assets (sprites, materials, meshes, sound clips, text). Components hold
// them as std::shared_ptr; a clone shares the same asset.
#include <string>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  // Path the asset was loaded from (empty for assets made at run time).
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Name of the asset: the last element of its path.
  std::string name() const;

 private:
  std::string path_;
};

}  // namespace engine
