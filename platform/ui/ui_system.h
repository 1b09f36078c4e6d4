#pragma once
// The widgets on screen: the screen size, the canvases that are switched on, and the order in
// which their graphics are drawn and hit.
//
// Draw order: root canvases by increasing sorting order; inside a canvas, an object before its
// children and children in sibling order, so later siblings draw on top. The pointer hits the
// topmost graphic that is active and enabled, is a raycast target, contains the point and has no
// enabled canvas group above it that lets raycasts through.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic as the renderer draws it. The pointers are for use at once (objects may go at the
// end of the frame).
struct UiDrawItem {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  Rect screenRect;    // pixels, origin bottom-left, y up
  float scale = 1;    // screen pixels per canvas unit of the graphic (font sizes scale by it)
  Color color;        // colour × tint, alpha × the canvas groups' alpha
  bool raycastable = false;
};

class UiSystem : public EngineModule {
 public:
  explicit UiSystem(Engine& engine);

  static UiSystem& Current();

  // The screen in pixels, as the front end set it on Screen.
  Vector2 screenSize() const;

  // Canvases register while they are switched on.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // Root canvases that are switched on, back to front.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  // Every graphic on every canvas, back to front.
  std::vector<UiDrawItem> DrawList() const;
  // The topmost graphic that takes the pointer at this screen point, or nullptr.
  Graphic* Raycast(Vector2 screenPoint) const;

 private:
  std::vector<Ref<Canvas>> canvases_;  // in the order they were switched on
};

}  // namespace engine
