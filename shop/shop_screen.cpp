/*
 * Builds two pages of skin cells over the rows of SkinList, lets the player pick an owned skin,
 * and sells random unlocks. Start checks the content, clones the second page and fills both;
 * SetPage then brings buttons, page points and cell marks in line with the page. Buy charges the
 * m_currBuyCost that RefreshBuyBtn stored and starts RandomSkinCo, which draws a cell, unlocks it
 * and refreshes the price. TouchMask is on from the start of a slide or draw until its end.
 */
#include "shop/shop_screen.h"

#include <algorithm>
#include <string>

#include "device/audio_manager.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "platform/core/clone.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "presentation/engine_extension.h"
#include "presentation/random_tools.h"
#include "presentation/transform_extension.h"
#include "remote/analytics_wrapper.h"
#include "shop/car_skin_item_ui.h"
#include "shop/screen_steps.h"
#include "skins/skin_manager.h"

using namespace engine;
using namespace shopsteps;

ENGINE_COMPONENT(ShopScreen, "ShopScreen") {
  t.Field("Camera", &ShopScreen::Camera);
  t.Field("CarRoot", &ShopScreen::CarRoot);
  t.Field("CamX1", &ShopScreen::CamX1);
  t.Field("CamX2", &ShopScreen::CamX2);
  t.Field("CamX3", &ShopScreen::CamX3);
  t.Field("CamTime", &ShopScreen::CamTime);
  t.Field("TouchMask", &ShopScreen::TouchMask);
  t.Field("PageTemplate", &ShopScreen::PageTemplate);
  t.Field("PageRoot", &ShopScreen::PageRoot);
  t.Field("BtnLastPage", &ShopScreen::BtnLastPage);
  t.Field("BtnNextPage", &ShopScreen::BtnNextPage);
  t.Field("PointOnColor", &ShopScreen::PointOnColor);
  t.Field("PointOffColor", &ShopScreen::PointOffColor);
  t.Field("PagePoints", &ShopScreen::PagePoints);
  t.Field("BtnBuys", &ShopScreen::BtnBuys);
  t.Field("BtnBuyCostTexts", &ShopScreen::BtnBuyCostTexts);
  t.Field("PageMargin", &ShopScreen::PageMargin);
  t.Field("Page1Costs", &ShopScreen::Page1Costs);
  t.Field("Page2Costs", &ShopScreen::Page2Costs);
  t.Field("RandomTurnCount", &ShopScreen::RandomTurnCount);
  t.Field("RandomIntervalStart", &ShopScreen::RandomIntervalStart);
  t.Field("RandomIntervalEnd", &ShopScreen::RandomIntervalEnd);
  t.Field("RandomIntervalCurve", &ShopScreen::RandomIntervalCurve);
  t.Handler("OnClickClose", &ShopScreen::OnClickClose);
  t.Handler("OnClickLastPage", &ShopScreen::OnClickLastPage);
  t.Handler("OnClickNextPage", &ShopScreen::OnClickNextPage);
  t.Handler("OnClick100Buy", &ShopScreen::OnClick100Buy);
  t.Handler("OnClick1000Buy", &ShopScreen::OnClick1000Buy);
}

namespace {

std::string CellName(int i) { return "Item" + std::to_string(i); }

int CurrentSkinId() { return GGame::Game::SkinManager().CurrentSkinId.Value(); }

void MoveAnchorX(RectTransform& rect, float dx) {
  rect.SetAnchoredPosition({rect.anchoredPosition().x + dx, rect.anchoredPosition().y});
}

}  // namespace

ShopScreen::ShopScreen() : Page1BuyCount("Page1BuyCount", 0), Page2BuyCount("Page2BuyCount", 0) {}

// Returns the first problem found. InitPage and RefreshBuyBtn use cells, rows and prices without
// checking them, so what they rely on is tested here: cells Item1 to Item9, nine prices per page
// and eighteen skin rows.
std::string ShopScreen::ContentProblem() const {
  if (!PageTemplate || !PageRoot) return "the shop has no page template or page root";
  for (int i = 1; i <= kCellsPerPage; ++i) {
    const Transform* cell = PageTemplate->Find(CellName(i));
    if (!cell || !cell->gameObject().GetComponent<CarSkinItemUI>())
      return "the shop's page has no cell \"" + CellName(i) + "\" with a CarSkinItemUI";
  }
  for (const auto* costs : {&Page1Costs, &Page2Costs})
    if (costs->size() < static_cast<size_t>(kCellsPerPage))
      return "a shop price array has " + std::to_string(costs->size()) + " entries, fewer than " +
             std::to_string(kCellsPerPage);
  const size_t rows = GGame::Game::SkinManager().SkinList.size();
  if (rows < static_cast<size_t>(kPageCount * kCellsPerPage))
    return "the skin table has " + std::to_string(rows) + " rows, the shop needs " +
           std::to_string(kPageCount * kCellsPerPage);
  if (!GGame::Game::SkinManager().GetCurrSkinInfo())
    return "no skin row has the current skin's id " + std::to_string(CurrentSkinId());
  return {};
}

void ShopScreen::Start() {
  Page1BuyCount.Init();
  Page2BuyCount.Init();
  SetShown(TouchMask.Get(), false);
  if (const std::string problem = ContentProblem(); !problem.empty()) {
    if (GamePlay::Instance) GamePlay::Instance->ReportContentError(problem);
    return;
  }
  Pages[0] = PageTemplate;
  // Cloned before InitPage sets up the template's cells, so the second page starts from untouched
  // ones.
  Pages[1] = Instantiate(*PageTemplate, PageTemplate->parent());
  MoveAnchorX(*Pages[1], PageMargin);

  m_currPage = 0;
  InitPage(0, *Pages[0], m_list1, 0);
  InitPage(1, *Pages[1], m_list2, kCellsPerPage);
  SetPage(m_currPage);
  if (m_currPage == 1) MoveAnchorX(*PageRoot, -PageMargin);  // straight to page 2, no slide
  ShowCurrentCar();
  m_built = true;
}

// Binds Item1 to Item9 to nine rows from startIdx on: with startIdx 9, Item1 gets row 9 and Item9
// row 17. The cells are handed pointers into SkinList, so that vector must not be refilled while
// the shop is up. Also moves m_currPage to the page that holds the current skin.
void ShopScreen::InitPage(int pageNum, RectTransform& page, std::vector<CarSkinItemUI*>& list, int startIdx) {
  list.clear();
  std::vector<CarSkinInfo>& rows = GGame::Game::SkinManager().SkinList;
  for (int i = 1; i <= kCellsPerPage; ++i) {
    CarSkinItemUI* cell = page.Find(CellName(i))->gameObject().GetComponent<CarSkinItemUI>();
    CarSkinInfo& row = rows[static_cast<size_t>(startIdx + i - 1)];
    cell->Setup(&row);
    cell->onClick = [this](CarSkinItemUI* item) { OnClickItem(item); };
    list.push_back(cell);
    if (row.SkinId == CurrentSkinId()) m_currPage = pageNum;
  }
}

void ShopScreen::SetPage(int page) {
  if (BtnLastPage) SetShown(&BtnLastPage->gameObject(), page > 0);
  if (BtnNextPage) SetShown(&BtnNextPage->gameObject(), page <= 0);
  for (size_t i = 0; i < BtnBuys.size(); ++i)
    if (BtnBuys[i]) SetShown(&BtnBuys[i]->gameObject(), static_cast<int>(i) == page);
  for (size_t i = 0; i < PagePoints.size(); ++i)
    if (PagePoints[i]) PagePoints[i]->SetColor(static_cast<int>(i) == page ? PointOnColor : PointOffColor);
  for (CarSkinItemUI* cell : PageCells(page)) cell->SetSelect(cell->Data->SkinId == CurrentSkinId());
  // Comes last because it hides the button just shown above when the page is fully owned.
  RefreshBuyBtn();
}

void ShopScreen::RefreshBuyBtn() {
  const std::vector<CarSkinItemUI*>& cells = PageCells(m_currPage);
  const int count = (m_currPage == 0 ? Page1BuyCount : Page2BuyCount).Value();
  const std::vector<int>& costs = m_currPage == 0 ? Page1Costs : Page2Costs;
  const size_t index = static_cast<size_t>(m_currPage);
  Button* button = index < BtnBuys.size() ? BtnBuys[index].Get() : nullptr;
  if (!button) return;
  if (std::all_of(cells.begin(), cells.end(), [](const CarSkinItemUI* c) { return c->IsOwned(); })) {
    SetShown(&button->gameObject(), false);
    return;
  }
  SetShown(&button->gameObject(), true);
  // The price follows the draws already bought: count 0 takes entry 0, count 3 entry 3, and count
  // 8 or more entry 8.
  const int price = costs[static_cast<size_t>(std::clamp(count, 0, kLastPriceIndex))];
  button->SetInteractable(GGame::Game::User().Coins.Value() >= price);
  EngineExtension::SetInteractableColor(*button);
  if (index < BtnBuyCostTexts.size() && BtnBuyCostTexts[index]) BtnBuyCostTexts[index]->SetText(std::to_string(price));
  m_currBuyCost = price;
}

void ShopScreen::OnClickClose() {
  if (GamePlay::Instance) GamePlay::Instance->CloseSkinScene();
}

void ShopScreen::OnClickLastPage() { SlidePages(-1); }
void ShopScreen::OnClickNextPage() { SlidePages(+1); }

// With the default margin, going to the next page takes PageRoot from x 0 to 0 - 1 * 700 = -700,
// which brings the clone placed at +700 into view. m_currPage changes at once, while buttons and
// marks follow in OnPageMoveEnd.
void ShopScreen::SlidePages(int direction) {
  SetShown(TouchMask.Get(), true);
  Tweens::AnchorPosX(*PageRoot, PageRoot->anchoredPosition().x - direction * PageMargin, kPageSlideSeconds)
      .OnComplete([this] { OnPageMoveEnd(); });
  m_currPage = std::clamp(m_currPage + direction, 0, kPageCount - 1);
  PlaySound("page_slide");
}

void ShopScreen::OnPageMoveEnd() {
  SetShown(TouchMask.Get(), false);
  SetPage(m_currPage);
}

void ShopScreen::OnClickItem(CarSkinItemUI* item) {
  if (!item->IsOwned() || item->Data->SkinId == CurrentSkinId()) return;
  SetCurrent(item);
  PlaySound("car_select");
}

void ShopScreen::SetSelect(CarSkinItemUI* item) {
  GGame::Game::SkinManager().CurrentSkinId.SetValue(item->Data->SkinId);
  for (CarSkinItemUI* cell : PageCells(m_currPage)) cell->SetSelect(cell == item);
}

void ShopScreen::SetCurrent(CarSkinItemUI* item) {
  GGame::Game::SkinManager().CurrentSkinId.SetValue(item->Data->SkinId);
  SetSelect(item);
  // A second choice during the camera move ends the first sequence, so that two do not drive the
  // camera together.
  m_changeCarSeq.Kill();
  if (!Camera) {
    ShowCurrentCar();
    return;
  }
  Transform& cam = *Camera;
  m_changeCarSeq = Tweens::CreateSequence();
  // The camera moves to CamX1, the cars are swapped there, then a zero-length move puts it at
  // CamX3 and it travels on to CamX2. ShowCurrentCar reads the current skin when it is called, so
  // CurrentSkinId has to be set before.
  m_changeCarSeq.Append(Tweens::MoveX(cam, CamX1, CamTime))
      .AppendCallback([this] { ShowCurrentCar(); })
      .Append(Tweens::MoveX(cam, CamX3, 0))
      .Append(Tweens::MoveX(cam, CamX2, CamTime));
  m_changeCarSeq.SetTarget(&cam);
  m_changeCarSeq.OnComplete([this] { m_changeCarSeq = Sequence(); });
}

// The old car goes first, so a skin without a row or template leaves the stand empty.
void ShopScreen::ShowCurrentCar() {
  if (!CarRoot) return;
  TransformExtension::DestroyChildren(*CarRoot);
  const CarSkinInfo* skin = GGame::Game::SkinManager().GetCurrSkinInfo();
  if (const GameObject* body = skin ? skin->GetTemplate() : nullptr) Instantiate(*body, CarRoot.Get());
}

void ShopScreen::OnClick100Buy() { Buy(0); }
void ShopScreen::OnClick1000Buy() { Buy(1); }

// The count goes up before the draw, so the RefreshBuyBtn at the end of RandomSkinCo already shows
// the next price. m_currBuyCost belongs to the page in view, whose button is the one SetPage
// shows.
void ShopScreen::Buy(int page) {
  SetShown(TouchMask.Get(), true);
  IntAttrValue& count = page == 0 ? Page1BuyCount : Page2BuyCount;
  count.SetValue(count.Value() + 1);
  IntAttrValue& coins = GGame::Game::User().Coins;
  coins.SetValue(coins.Value() - m_currBuyCost);
  StartRoutine(RandomSkinCo(PageCells(page)));
}

float ShopScreen::LotteryPause(int step) const {
  const float c = std::clamp(RandomIntervalCurve.Evaluate(static_cast<float>(step) / RandomTurnCount), 0.0f, 1.0f);
  return RandomIntervalStart + (RandomIntervalEnd - RandomIntervalStart) * c;
}

void ShopScreen::Unlock(CarSkinItemUI& item) {
  GGame::Game::SkinManager().UnlockSkin(item.Data->SkinId);
  item.RefreshIcon();
  item.PlayunlockAnim();
  SetSelect(&item);
  SetCurrent(&item);
}

// Highlights random locked cells in turn and unlocks the one it stops on. The list is taken by
// value because the coroutine, and the lambda that refers to it, go on using it after Buy has
// returned.
Routine ShopScreen::RandomSkinCo(std::vector<CarSkinItemUI*> list) {
  m_listRandom.clear();
  for (CarSkinItemUI* cell : list)
    if (!cell->IsOwned()) m_listRandom.push_back(cell);
  const auto showRandoming = [&list](const CarSkinItemUI* on) {
    for (CarSkinItemUI* cell : list) cell->SetRandoming(cell == on);
  };

  CarSkinItemUI* won = nullptr;
  if (m_listRandom.size() >= 2) {
    CarSkinItemUI* last = nullptr;
    for (int step = 1;; ++step) {
      co_await Wait::Seconds(LotteryPause(step));
      CarSkinItemUI* pick = nullptr;
      // Repeats until the pick differs from the one before, so the highlight moves at each step;
      // this can end only because there are at least two candidates.
      do pick = RandomTools::PickRandomOne(m_listRandom);
      while (pick == last);
      last = pick;
      showRandoming(pick);
      PlaySound("skin_unlock_select");
      // Tested after the pick, so 12 turns give 13 picks.
      if (step > RandomTurnCount) break;
    }
    co_await Wait::Seconds(RandomIntervalEnd);
    showRandoming(nullptr);
    won = last;
  } else if (m_listRandom.size() == 1) {
    won = m_listRandom.front();
    showRandoming(won);  // stays on until the shop is built again
    co_await Wait::Seconds(kSingleCandidateSeconds);
  }
  if (won) {
    Unlock(*won);
    PlaySound("car_reward_get");
    // Sent before RefreshBuyBtn replaces m_currBuyCost with the price of the next draw.
    AnalyticsWrapper::RE_ShopBuySkin(won->Data->SkinId, m_currBuyCost);
  }
  co_await Wait::NextFrame();
  RefreshBuyBtn();
  SetShown(TouchMask.Get(), false);
}
