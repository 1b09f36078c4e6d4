/*
 * Loads the shop scene and the icons of its cells ahead of use, for 2 * 9 = 18 rows or fewer when
 * the skin table is shorter; the returned sprites are dropped, as only the loading matters.
 */
#include "shop/shop_preloader.h"

#include <algorithm>

#include "framework/content_paths.h"
#include "framework/game.h"
#include "platform/content/asset_store.h"
#include "platform/core/type_registry.h"
#include "shop/shop_screen.h"
#include "skins/skin_manager.h"

ENGINE_COMPONENT(ShopPreloader, "ShopPreloader") {}

void ShopPreloader::Start() {
  engine::AssetStore::Current().PreloadScene(ContentPaths::SkinScene);
  const std::vector<CarSkinInfo>& rows = GGame::Game::SkinManager().SkinList;
  const size_t shown = std::min(rows.size(), static_cast<size_t>(ShopScreen::kPageCount * ShopScreen::kCellsPerPage));
  for (size_t i = 0; i < shown; ++i) rows[i].GetIconprite();
}
