/*
 * Builds the widgets of the house ads and animates their parking-lot picture. The public helpers
 * that make rectangles, labels and buttons all go through Child, which places a new interface
 * object under its parent. LotPicture lays down the bays, then the routes, then the cars, because
 * later widgets cover earlier ones. It keeps each car's body with its route, and SetProgress later
 * moves the bodies along those same points, so the cars follow the drawn lines.
 */
#include "platform/ads/house_ad_art.h"

#include <cmath>

#include "platform/content/asset_store.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace engine::house_ad {
namespace {

const Color kCurb{0.97f, 0.93f, 0.84f, 1};
const Color kAsphalt{0.45f, 0.47f, 0.52f, 1};
const Color kGlass{0.62f, 0.8f, 0.93f, 1};
const Color kCarColors[] = {{0.92f, 0.25f, 0.25f, 1}, {0.22f, 0.5f, 0.95f, 1}, {0.25f, 0.75f, 0.35f, 1}, {0.98f, 0.8f, 0.2f, 1}};

// Bays left to right in the colours' order; cars start below in another order, so their routes
// cross as a level's do.
constexpr float kBayX[] = {-255, -85, 85, 255};
constexpr float kBayY = 175;
// The first start, at x -255, holds colour 2, whose bay is at x 85. No start lies below its own
// colour's bay, so every route has a crossing leg.
constexpr int kCarColorAt[] = {2, 3, 0, 1};  // the colour of the car at each start, left to right
constexpr float kStartY = -205;
// The lanes are 50 units or more apart, so the crossing legs, drawn 14 thick, never cover one
// another.
constexpr float kLaneY[] = {-40, 10, 60, -90};  // each car's crossing lane, by colour

// The cast is unchecked: pass only objects whose transform is a RectTransform, such as those from
// CreateUiObject.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// With both anchors on one point, `size` is the widget's full size; with the anchors apart it is
// added to the stretched area, which is why Fill passes zero.
GameObject* Child(Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                  Vector2 size) {
  GameObject* go = CreateUiObject(name, &parent);
  RectTransform& rt = Rect(*go);
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
  return go;
}

float Length(const std::vector<Vector2>& route) {
  float total = 0;
  for (size_t i = 1; i < route.size(); ++i) total += Vector2::Distance(route[i - 1], route[i]);
  return total;
}

Vector2 PointAlong(const std::vector<Vector2>& route, float distance) {
  for (size_t i = 1; i < route.size(); ++i) {
    const float step = Vector2::Distance(route[i - 1], route[i]);
    // The step > 0 test keeps a leg of no length from dividing zero by zero.
    if (distance <= step && step > 0) return Vector2::Lerp(route[i - 1], route[i], distance / step);
    distance -= step;
  }
  // Rounding can leave a sliver of distance after the last leg; the car then stands exactly at the
  // route's end.
  return route.back();
}

}  // namespace

std::shared_ptr<Sprite> Art(const std::string& name) {
  return AssetStore::Current().Load<Sprite>("Sprites/UI/" + name);
}

void Dress(Image& image, const std::string& art, bool sliced) {
  image.SetSprite(Art(art));
  if (sliced) image.SetType(ImageType::Sliced);
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = CreateUiObject(name);
  KeepAcrossSceneLoads(go);
  go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  CanvasScaler* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  return go;
}

Image* Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
  Image* image = Child(parent, name, anchor, anchor, position, size)->AddComponent<Image>();
  image->SetColor(color);
  // Decoration must not catch touches meant for a button beneath it; ActionButton switches this
  // back on for its face.
  image->SetRaycastTarget(false);
  return image;
}

Image* Fill(Transform& parent, const std::string& name, Vector2 min, Vector2 max, Color color) {
  Image* image = Child(parent, name, min, max, {}, {})->AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

Text* Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize, Color color, TextAnchor alignment) {
  Text* label = Child(parent, name, anchor, anchor, position, size)->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetRaycastTarget(false);
  return label;
}

Button* ActionButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& art, const std::string& caption, int fontSize) {
  Image* face = Box(parent, name, anchor, position, size, Color::White());
  Dress(*face, art, true);
  face->SetRaycastTarget(true);
  Button* button = face->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  // The caption covers the whole face but is no raycast target, so a press on the text still
  // reaches the button.
  if (!caption.empty()) Label(face->transform(), "Caption", {0.5f, 0.5f}, {}, size, caption, fontSize, Color::White());
  return button;
}

LotPicture::LotPicture(Transform& parent, Vector2 position) {
  const Vector2 centre{0.5f, 0.5f};
  Image* curb = Box(parent, "Lot", centre, position, {760, 640}, kCurb);
  Transform& lot = Box(curb->transform(), "Asphalt", centre, {}, {720, 600}, kAsphalt)->transform();
  for (int c = 0; c < 4; ++c) {
    Transform& frame = Box(lot, "Bay", centre, {kBayX[c], kBayY}, {136, 206}, Color::White().WithAlpha(0.9f))->transform();
    // The paint is 16 units smaller each way than the white frame, leaving an 8 unit line around
    // the bay. It also hides the white under the translucent mark.
    Box(frame, "Paint", centre, {}, {120, 190}, kAsphalt);
    Box(frame, "Mark", centre, {}, {120, 190}, kCarColors[c].WithAlpha(0.4f));
  }
  // The routes as drawn lines: up to the car's lane, across, up into the bay; the cars go over
  // all of them.
  std::vector<std::vector<Vector2>> routes;
  for (int start = 0; start < 4; ++start) {
    const int c = kCarColorAt[start];
    const float sx = kBayX[start], bx = kBayX[c], lane = kLaneY[c];
    // For the first start this gives (-255, -205), (-255, 60), (85, 60), (85, 175): legs of 265,
    // 340 and 115, or 720 in all.
    routes.push_back({{sx, kStartY}, {sx, lane}, {bx, lane}, {bx, kBayY}});
    const std::vector<Vector2>& route = routes.back();
    for (size_t i = 1; i < route.size(); ++i) {
      const Vector2 a = route[i - 1], b = route[i];
      // The 14 is the line's thickness across a leg and also lengthens it by 7 at each end, which
      // fills the corners. The 340 unit crossing becomes 354 x 14.
      const Vector2 size{std::abs(b.x - a.x) + 14, std::abs(b.y - a.y) + 14};
      Box(lot, "Route", centre, Vector2::Lerp(a, b, 0.5f), size, kCarColors[c].WithAlpha(0.85f));
    }
  }
  for (int start = 0; start < 4; ++start) {
    Image* body = Box(lot, "Car", centre, routes[start].front(), {84, 140}, kCarColors[kCarColorAt[start]]);
    // A child of the body, so moving the body carries the glass along.
    Box(body->transform(), "Glass", centre, {0, 28}, {64, 44}, kGlass);
    // The route is moved out here, so its first point has to be read before this, as the body's
    // position is.
    cars_.push_back({&body->gameObject(), std::move(routes[start])});
  }
}

void LotPicture::SetProgress(float progress) {
  const float p = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  for (const Car& car : cars_) {
    if (!car.body) continue;
    // Progress is a share of the car's own route, so all cars park together at 1. At 0.5 the first
    // car has gone 360 of 720: past the 265 leg and 95 into the crossing, at (-160, 60).
    Rect(*car.body).SetAnchoredPosition(PointAlong(car.route, p * Length(car.route)));
  }
}

}  // namespace engine::house_ad
