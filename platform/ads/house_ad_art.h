#pragma once
// The pictures of our house ads, made of interface widgets: a small parking lot with four cars,
// their bays and the routes between them (the game advertising itself), and the pieces every
// card shares. All sizes are canvas units of a 1080 x 1920 reference.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

class Button;
class Sprite;

namespace house_ad {

// A picture of the interface's art ("button_green": content's Sprites/UI/button_green), or none
// when the content has no such picture (the widget is then drawn flat in its colour).
std::shared_ptr<Sprite> Art(const std::string& name);
// Gives an image a picture of the art, drawn nine-sliced when `sliced`.
void Dress(Image& image, const std::string& art, bool sliced);

// A canvas over everything else at `sortingOrder`, kept across scene loads.
GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// A rectangle of `size` whose centre sits `position` from the point `anchor` of the parent.
Image* Box(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color color);
// A rectangle stretched over the parent between the fractions `min` and `max`.
Image* Fill(Transform& parent, const std::string& name, Vector2 min, Vector2 max, Color color);
Text* Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A button of the art's picture `art` with a centred caption (none when empty).
Button* ActionButton(Transform& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                     const std::string& art, const std::string& caption, int fontSize);

// The lot picture, centred `position` from the parent's centre. Its cars can be moved along their
// routes: 0 at their starts, 1 parked in their bays.
class LotPicture {
 public:
  LotPicture(Transform& parent, Vector2 position);
  void SetProgress(float progress);

 private:
  struct Car {
    Ref<GameObject> body;
    std::vector<Vector2> route;  // lot units, from the start to the bay
  };
  std::vector<Car> cars_;
};

}  // namespace house_ad
}  // namespace engine
