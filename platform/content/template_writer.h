#pragma once
// Writes live hierarchies (or templates) back to JSON in the formats that template_reader.h reads,
// through the same field tables: for tests, tools and checking content by eye.
//
// Objects are written in full (an object made from a nested template is written out, not as an
// instance). What the formats cannot express is written as null and explained in `problems`:
// references to objects outside the hierarchy (other than template roots), assets made at run
// time, components of unregistered types.
#include <string>
#include <vector>

#include "platform/content/json_fwd.h"

namespace engine {

class GameObject;
class Scene;

// A "template/1" document whose root is `root`.
Json WriteTemplate(const GameObject& root, std::vector<std::string>* problems = nullptr);
// A "scene/1" document of the scene's top-level objects.
Json WriteScene(const Scene& scene, std::vector<std::string>* problems = nullptr);

}  // namespace engine
