/*
 * Binds a shop cell to one skin's data and draws icon and highlights from it. The active state of
 * the highlight objects is itself the record that IsSelected and IsRandoming read. A click only
 * hands the cell to onClick, leaving the decision to whoever set it.
 */
#include "shop/car_skin_item_ui.h"

#include "framework/game.h"
#include "platform/animation/animator.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "skins/skin_manager.h"

ENGINE_COMPONENT(CarSkinItemUI, "CarSkinItemUI") {
  t.Field("Icon", &CarSkinItemUI::Icon);
  t.Field("UnlockSprite", &CarSkinItemUI::UnlockSprite);
  t.Field("BgSelect", &CarSkinItemUI::BgSelect);
  t.Field("BgRandoming", &CarSkinItemUI::BgRandoming);
  t.Field("Anim", &CarSkinItemUI::Anim);
  t.Handler("OnClick", &CarSkinItemUI::OnClick);
}

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// An unset highlight reads as off, even after SetSelect(true).
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

}  // namespace

void CarSkinItemUI::Start() {
  if (Anim) Anim->gameObject().SetActive(false);
}

void CarSkinItemUI::Setup(CarSkinInfo* data) {
  // Only the pointer is kept, so the skin data must outlive its use by the cell. Null gives an
  // unselected cell with the locked picture.
  Data = data;
  RefreshIcon();
  SetSelect(data && data->SkinId == GGame::Game::SkinManager().CurrentSkinId.Value());
  SetRandoming(false);
}

void CarSkinItemUI::RefreshIcon() {
  if (!Icon) return;
  // IsOwned also checks Data, so it is not dereferenced when null.
  Icon->SetSprite(IsOwned() ? Data->GetIconprite() : UnlockSprite);
}

void CarSkinItemUI::SetSelect(bool sel) { SetShown(BgSelect, sel); }

void CarSkinItemUI::SetRandoming(bool b) { SetShown(BgRandoming, b); }

void CarSkinItemUI::PlayunlockAnim() {
  if (!Anim) return;
  // Start switched the effect off, so it must be on before it plays, from its beginning on each
  // call.
  Anim->gameObject().SetActive(true);
  Anim->Play("Play", 0, 0.0f);
}

void CarSkinItemUI::OnClick() {
  if (onClick) onClick(this);
}

bool CarSkinItemUI::IsOwned() const { return Data && Data->IsUnlock; }
bool CarSkinItemUI::IsSelected() const { return Shown(BgSelect); }
bool CarSkinItemUI::IsRandoming() const { return Shown(BgRandoming); }
