#pragma once
// Object hierarchies in JSON: the "template/1" format of template files and the "scene/1" format
// of scene files (docs/content.md describes both, with an example).
//
// Other template formats can be built on these: a builder may produce a "template/1" document in
// memory and hand it to BuildTemplate.
#include <string>

#include "platform/content/json_fwd.h"

namespace engine {

class AssetStore;
class GameObject;
class Scene;

// Builds the template in the asset scene and returns its root; on failure nullptr, with `error`
// naming the object path and the field. What it built is left for the caller to destroy (the
// store does it).
GameObject* BuildTemplate(AssetStore& store, const std::string& contentPath, const Json& document, std::string& error);

// Adds the root objects of a scene document to `scene`; on failure false, as above.
bool BuildSceneObjects(AssetStore& store, const Json& document, Scene& scene, std::string& error);

}  // namespace engine
