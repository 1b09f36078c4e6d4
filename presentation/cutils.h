#pragma once
// Small utilities: opacity of widgets and sprites, canvas-group fades, and wrapping steps through
// a linked list.
#include <iterator>
#include <list>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class SpriteRenderer;
}  // namespace engine

class CUtils {
 public:
  static void SetOpacity(engine::Image& image, float opacity);
  static void SetOpacity(engine::SpriteRenderer& sprite, float opacity);
  // The object's own sprite renderer and those of its direct children.
  static void SetSpriteOpacityWithChildren(engine::GameObject* object, float opacity);

  // Timed routines (run them with StartRoutine): the group's alpha goes from where it is to
  // `alpha` over `duration` seconds, stepped at the end of each frame, landing exactly on it.
  static engine::Routine FadeIn(engine::CanvasGroup& group, float alpha, float duration);
  static engine::Routine FadeOut(engine::CanvasGroup& group, float alpha, float duration);

  // The next (previous) node, wrapping around at the ends of the list.
  template <class T>
  static typename std::list<T>::iterator Next(std::list<T>& list, typename std::list<T>::iterator node) {
    return std::next(node) == list.end() ? list.begin() : std::next(node);
  }
  template <class T>
  static typename std::list<T>::iterator Previous(std::list<T>& list, typename std::list<T>::iterator node) {
    return node == list.begin() ? std::prev(list.end()) : std::prev(node);
  }

 private:
  static engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, float alpha, float duration);
};
