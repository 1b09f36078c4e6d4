#pragma once
// Operations on transforms shared by the game.
#include <string>
#include <vector>

#include "platform/core/transform.h"

namespace engine {
class GameObject;
}

class TransformExtension {
 public:
  // Destroys the object of every direct child (at the end of the frame, so iterating is safe).
  static void DestroyChildren(engine::Transform& trans);
  // root and all its descendants, walked with a stack: the last child of a node comes first, each
  // subtree completely before its previous sibling.
  static std::vector<engine::Transform*> GetAllChildren(engine::Transform& root);
  // Clones `templ` as a child of trans keeping the clone's local placement; renames it when a
  // name is given.
  static engine::Transform* AddChildFromTemplate(engine::Transform& trans, const engine::GameObject& templ,
                                                 const std::string& name = {});

  static void SetWorldX(engine::Transform& t, float v);
  static void SetWorldY(engine::Transform& t, float v);
  static void SetWorldZ(engine::Transform& t, float v);
  static void SetLocalX(engine::Transform& t, float v);
  static void SetLocalY(engine::Transform& t, float v);
  static void SetLocalZ(engine::Transform& t, float v);
  static void SetScaleX(engine::Transform& t, float v);
  static void SetScaleY(engine::Transform& t, float v);
  static void SetScaleZ(engine::Transform& t, float v);
  static void SetLocalXOffset(engine::Transform& t, float d);
  static void SetLocalYOffset(engine::Transform& t, float d);
  static void SetLocalZOffset(engine::Transform& t, float d);
  static void SetWorldYOffset(engine::Transform& t, float d);
};
