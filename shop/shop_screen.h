#pragma once
// The shop: the first eighteen skins on two pages of nine cells, a random draw per page whose
// price rises with each draw bought there, choosing any owned skin, and the current skin's car on
// a display stand filmed by the shop's own camera.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/attr_value.h"
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/curve.h"
#include "platform/tween/tween.h"
#include "screens/ui_screen.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class CarSkinItemUI;

class ShopScreen : public UISingletonScreen<ShopScreen> {
 public:
  ShopScreen();

  static constexpr int kPageCount = 2;
  static constexpr int kCellsPerPage = 9;
  // The ninth and later draws of a page all cost this entry of its price array.
  static constexpr int kLastPriceIndex = kCellsPerPage - 1;
  static constexpr float kPageSlideSeconds = 0.2f;
  // A draw with a single locked cell left skips the lottery and waits this long.
  static constexpr float kSingleCandidateSeconds = 0.2f;

  engine::Ref<engine::Transform> Camera;
  engine::Ref<engine::Transform> CarRoot;
  float CamX1 = 0, CamX2 = 0, CamX3 = 0;
  float CamTime = 0.2f;
  engine::Ref<engine::GameObject> TouchMask;
  engine::Ref<engine::RectTransform> PageTemplate;
  engine::Ref<engine::RectTransform> PageRoot;
  std::array<engine::Ref<engine::RectTransform>, kPageCount> Pages;
  engine::Ref<engine::Button> BtnLastPage;
  engine::Ref<engine::Button> BtnNextPage;
  engine::Color PointOnColor = engine::Color::White();
  engine::Color PointOffColor = engine::Color::White();
  std::vector<engine::Ref<engine::Image>> PagePoints;
  std::vector<engine::Ref<engine::Button>> BtnBuys;
  std::vector<engine::Ref<engine::Text>> BtnBuyCostTexts;
  float PageMargin = 700;
  std::vector<int> Page1Costs;
  std::vector<int> Page2Costs;
  IntAttrValue Page1BuyCount;
  IntAttrValue Page2BuyCount;
  int RandomTurnCount = 12;
  float RandomIntervalStart = 0.1f;
  float RandomIntervalEnd = 0.5f;
  engine::AnimationCurve RandomIntervalCurve;

  void Start() override;

  void OnClickClose();
  void OnClickLastPage();
  void OnClickNextPage();
  void OnClick100Buy();
  void OnClick1000Buy();
  void OnClickItem(CarSkinItemUI* item);

  // What the shop shows, for the runner's snapshots and the tests.
  int CurrentPage() const { return m_currPage; }
  int CurrentBuyCost() const { return m_currBuyCost; }
  const std::vector<CarSkinItemUI*>& PageCells(int page) const { return page == 0 ? m_list1 : m_list2; }
  bool IsBuilt() const { return m_built; }
  bool IsChangingCar() const { return m_changeCarSeq.IsActive(); }

 private:
  // What keeps the shop from being built, or empty.
  std::string ContentProblem() const;
  void InitPage(int pageNum, engine::RectTransform& page, std::vector<CarSkinItemUI*>& list, int startIdx);
  void SetPage(int page);
  void RefreshBuyBtn();
  void SlidePages(int direction);
  void OnPageMoveEnd();
  void Buy(int page);
  engine::Routine RandomSkinCo(std::vector<CarSkinItemUI*> list);
  float LotteryPause(int step) const;
  void Unlock(CarSkinItemUI& item);
  void SetSelect(CarSkinItemUI* item);
  void SetCurrent(CarSkinItemUI* item);
  void ShowCurrentCar();

  std::vector<CarSkinItemUI*> m_list1;
  std::vector<CarSkinItemUI*> m_list2;
  std::vector<CarSkinItemUI*> m_listRandom;
  int m_currPage = 0;
  int m_currBuyCost = 100;
  engine::Sequence m_changeCarSeq;
  bool m_built = false;
};
