/*
 * Binds the fields of a skin row to their names in the table and turns the stored icon and
 * template names into assets, asking the asset store at each call.
 */
#include "skins/car_skin_info.h"

#include "framework/content_paths.h"
#include "platform/content/asset_store.h"
#include "platform/render/sprite.h"

ENGINE_DEFINE_STRUCT(CarSkinInfo, "CarSkinInfo") {
  t.Field("SkinId", &CarSkinInfo::SkinId);
  t.Field("Template", &CarSkinInfo::Template);
  t.Field("Path", &CarSkinInfo::Path);
  t.Field("Icon", &CarSkinInfo::Icon);
  // The string is the table's key, so its spelling must match the data.
  t.Field("Invaild", &CarSkinInfo::Invaild);
  t.Field("IsUnlock", &CarSkinInfo::IsUnlock);
}

std::shared_ptr<engine::Sprite> CarSkinInfo::GetIconprite() const {
  return engine::AssetStore::Current().Load<engine::Sprite>(ContentPaths::CarSkinIconFolder + Icon);
}

engine::GameObject* CarSkinInfo::GetTemplate() const {
  return engine::AssetStore::Current().LoadTemplate(ContentPaths::CarBodyFolder + Template);
}
