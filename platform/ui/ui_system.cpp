/*
 * Builds the list of graphics on screen from the registered canvases and answers pointer hits from
 * the same list. DrawList gets a frame and rectangle from each root canvas, and Collect walks the
 * hierarchy from there, handing placement and group state down. Raycast builds a fresh list and
 * reads it backwards, so drawing and hits share one order.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Canvas group state gathered on the way down. It is passed by value, so a group affects its own
// object and descendants but not its siblings.
struct Inherited {
  float alpha = 1;
  bool blocksRaycasts = true;
};

void Collect(const Transform& t, const ScreenFrame& frame, const Rect& rect, Inherited from, const Canvas& canvas,
             std::vector<UiDrawItem>& out) {
  const GameObject& go = t.gameObject();
  // An inactive object ends the walk for its whole subtree, whereas a disabled graphic below skips
  // only itself.
  if (!go.activeInHierarchy()) return;
  std::vector<CanvasGroup*> groups;
  go.GetComponents(groups);
  for (const CanvasGroup* g : groups) {
    if (!g->enabled()) continue;
    // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
    from.alpha *= g->alpha();
    from.blocksRaycasts = from.blocksRaycasts && g->blocksRaycasts();
  }
  std::vector<Graphic*> graphics;
  go.GetComponents(graphics);
  for (Graphic* g : graphics) {
    if (!g->isActiveAndEnabled() || !g->rectTransform()) continue;
    const Color c = g->color() * g->tint();
    // The smaller absolute axis scale is used, so a mirrored frame still gives a positive size:
    // (-2, 3) gives 2.
    out.push_back({g, &canvas, frame.ToScreen(rect), std::min(std::abs(frame.scale.x), std::abs(frame.scale.y)),
                   c.WithAlpha(c.a * from.alpha), g->raycastTarget() && from.blocksRaycasts});
  }
  for (int i = 0; i < t.childCount(); ++i) {
    const Transform& child = *t.GetChild(i);
    ScreenFrame childFrame;
    Rect childRect;
    PlaceChild(child, frame, rect, childFrame, childRect);
    Collect(child, childFrame, childRect, from, canvas, out);
  }
}

}  // namespace

UiSystem::UiSystem(Engine&) {}

Vector2 UiSystem::screenSize() const {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

UiSystem& UiSystem::Current() { return Engine::Current().GetModule<UiSystem>(); }

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Also drops references whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == &canvas || !c; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // The stable sort keeps canvases with equal sorting order in the order they registered.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

std::vector<UiDrawItem> UiSystem::DrawList() const {
  std::vector<UiDrawItem> out;
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    ScreenFrame frame;
    Rect rect;
    canvas->RootPlacement(frame, rect);
    Collect(canvas->transform(), frame, rect, {}, *canvas, out);
  }
  return out;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
  const std::vector<UiDrawItem> items = DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->raycastable && it->screenRect.Contains(screenPoint)) return it->graphic;
  return nullptr;
}

}  // namespace engine
