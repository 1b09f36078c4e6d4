/*
 * Draws the stored choice, then wires the button; the subclass's Refresh and Toggle decide what is
 * read and flipped.
 */
#include "screens/setting_toggle.h"

#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

void SettingToggle::Start() {
  Refresh();
  if (engine::Button* button = GetComponent<engine::Button>()) button->AddClickListener([this] { Toggle(); });
}

void SettingToggle::ShowOn(bool on) {
  if (img) img->SetSprite(on ? onSprite : offSprite);
}
