/*
 * Turns a cloned level template into a playable lot. Init collects the active entities into lists,
 * and the later methods work from those lists rather than searching again. Start then dresses cars
 * and goals in the current looks and subscribes to changes, which OnDestroy ends. During a run,
 * poles report through OnPoleEnter and OnPoleExit, and a count per group decides when the whole
 * group rises; Restore resets that count with the coins, blocks and poles.
 */
#include "gameplay/level.h"

#include <algorithm>

#include "framework/game.h"
#include "gameplay/block.h"
#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/manager.h"
#include "gameplay/pole.h"
#include "gameplay/route_hint.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/ground_mesh_generator.h"
#include "presentation/transform_extension.h"
#include "skins/skin_manager.h"

using namespace engine;

namespace Vandrel::Game {

ENGINE_COMPONENT(Level, "Vandrel.Game.Level") {
  t.Field("_routeLineRoot", &Level::_routeLineRoot);
  t.Field("_startLineRoot", &Level::_startLineRoot);
}

namespace {

// Active objects of the level carrying a T, in search order: the root, then depth first with a
// stack (the last child first). Parents' flags do not matter; an object's own flag does.
template <class T>
std::vector<T*> FindActive(Transform& root) {
  std::vector<T*> out;
  for (Transform* t : TransformExtension::GetAllChildren(root))
    if (t->gameObject().activeSelf())
      if (T* c = t->gameObject().GetComponent<T>()) out.push_back(c);
  return out;
}

}  // namespace

void Level::Init(GamePlay& controller) {
  Manager* manager = controller.Manager.Get();
  if (!manager) {
    Debug::LogError("Level.Init: no gameplay settings (Vandrel.Game.Manager) to build the level with");
    return;
  }
  for (Vehicle* v : FindActive<Vehicle>(transform())) {
    // Checked per vehicle, so a level without vehicles needs neither template. A missing one ends
    // only the vehicle loop; the rest of the level is still built.
    if (!manager->_startLineTemplate || !manager->RouteLinePathTemplate) {
      Debug::LogError("Level.Init: the start-marker or route-line template is missing");
      break;
    }
    InitVehicle(controller, *v);
  }

  Coins.clear();
  for (Item* item : FindActive<Item>(transform())) {
    if (item->_type == Item::Type::Coin) {
      Coins.emplace_back(item);
    } else {
      // Keys are switched off and kept in no list, so Restore does not bring them back.
      item->gameObject().SetActive(false);
    }
  }
  for (Pole* pole : FindActive<Pole>(transform())) {
    pole->Init(*this);
    Poles.emplace_back(pole);
  }
  // Must follow the loop above, since a group's colour depends on its rank among all the collected
  // poles.
  ColorPoleGroups(manager->PoleGroupColors);
  for (Block* block : FindActive<Block>(transform())) Blocks.emplace_back(block);
  for (Goal* goal : FindActive<Goal>(transform())) Goals.emplace_back(goal);
  for (GroundMeshGenerator* ground : FindActive<GroundMeshGenerator>(transform())) ground->GenRoundMesh();
}

// Poles of groups 7, 3 and 7 give the sorted distinct list 3, 7, so group 3 takes colour 0 and
// group 7 colour 1. With more groups than colours the ranks wrap round and colours repeat; an
// empty palette leaves the poles as they are.
void Level::ColorPoleGroups(const std::vector<Color>& colors) {
  if (colors.empty()) return;
  std::vector<int> groups;
  for (const Ref<Pole>& pole : Poles) groups.push_back(pole->_group);
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  for (const Ref<Pole>& pole : Poles) {
    const size_t rank = static_cast<size_t>(std::lower_bound(groups.begin(), groups.end(), pole->_group) - groups.begin());
    pole->SetGroupColor(colors[rank % colors.size()]);
  }
}

void Level::InitVehicle(GamePlay& controller, Vehicle& v) {
  Manager& manager = *controller.Manager;
  v.SetController(controller);
  StartLine* s = Instantiate(*manager._startLineTemplate, _startLineRoot.Get());
  s->Vehicle = &v;

  // A vehicle without a car keeps this colour, as does a car whose body colour lies outside the
  // palette, after an error is logged.
  Color color = manager.BulldozerColor;
  if (Car* car = v.car.Get()) {
    car->SetController(controller);
    Cars.emplace_back(car);
    s->Car = car;
    car->StartLine = s;
    const size_t index = static_cast<size_t>(car->_bodyColor);
    if (index < manager.Colors.size()) {
      color = manager.Colors[index];
    } else {
      Debug::LogError("Level.Init: \"" + car->gameObject().name() + "\" has a colour with no entry in Colors");
    }
  }

  const Transform& vt = v.transform();
  // The marker sits 2.5 local units ahead of the vehicle along its own z axis and faces the same
  // way.
  s->transform().SetPositionAndRotation(vt.TransformPoint({0, 0, 2.5f}), vt.rotation());
  if (SpriteRenderer* sprite = s->_startPointSprite.Get()) sprite->color = color.WithAlpha(sprite->color.a);
  s->HideStartPoint(false);
  v.Color = color;

  LineRenderer* line = Instantiate(*manager.RouteLinePathTemplate, _routeLineRoot.Get());
  v.RouteLinePath = line;
  v.RouteLineHint = line->GetComponent<RouteHint>();
  line->transform().SetPosition(vt.position());
  // No points yet, so nothing is drawn until a route is.
  line->SetPositionCount(0);
  const std::shared_ptr<Material> own = line->material();
  own->color = color.WithAlpha(own->color.a);

  StartLines.emplace_back(s);
  Vehicles.emplace_back(&v);
}

// Subscribing covers later changes only by itself; the two direct calls apply the looks already
// chosen. Init must have filled Cars and Goals by now.
void Level::Start() {
  SkinManager& skins = GGame::Game::SkinManager();
  m_skinToken = skins.CurrentSkinId.onChanged.Subscribe([this](const int& id) { OnCarSkinChanged(id); });
  m_parkingToken = skins.CurrentParking.onChanged.Subscribe([this](const int& id) { OnParkingChanged(id); });
  OnCarSkinChanged(skins.CurrentSkinId.Value());
  OnParkingChanged(skins.CurrentParking.Value());
}

// Both callbacks capture this level, so they must be removed before it goes or a later change of
// look would reach a destroyed object.
void Level::OnDestroy() {
  SkinManager& skins = GGame::Game::SkinManager();
  skins.CurrentSkinId.onChanged.Unsubscribe(m_skinToken);
  skins.CurrentParking.onChanged.Unsubscribe(m_parkingToken);
}

// An unknown id is logged and the cars keep their present look.
void Level::OnCarSkinChanged(int id) {
  const CarSkinInfo* info = GGame::Game::SkinManager().GetSkinInfo(id);
  if (!info) {
    Debug::LogError("no skin with id " + std::to_string(id) + " in the skin table");
    return;
  }
  for (const Ref<Car>& car : Cars)
    if (car) car->SetSkin(*info);
}

void Level::OnParkingChanged(int id) {
  for (const Ref<Goal>& goal : Goals)
    if (goal) goal->SetSkin(id);
}

void Level::Restore() {
  for (const Ref<Item>& coin : Coins)
    if (coin) coin->SetCoinIdle();
  for (const Ref<Block>& block : Blocks)
    if (block) block->Restore();
  // A count left from an interrupted run would keep its group down: a leftover 1 becomes 2 on the
  // next entry and 1 on the exit, never reaching 0.
  _poleGroupEnterCountMap.clear();
  for (const Ref<Pole>& pole : Poles)
    if (pole) pole->Restore();
}

int Level::GetEatCoins() const {
  int n = 0;
  for (const Ref<Item>& coin : Coins)
    if (coin && coin->IsEated()) ++n;
  return n;
}

void Level::OnPoleEnter(int group) {
  ++_poleGroupEnterCountMap[group];
  for (const Ref<Pole>& pole : Poles)
    if (pole && pole->_group == group) pole->Press();
}

// Two entries make the count 2; the first exit leaves 1 and the group stays pressed, the second
// reaches 0 and raises every pole of it. An exit for a group with no entry since the last Restore
// is ignored.
void Level::OnPoleExit(int group) {
  const auto it = _poleGroupEnterCountMap.find(group);
  if (it == _poleGroupEnterCountMap.end()) return;
  if (--it->second > 0) return;
  for (const Ref<Pole>& pole : Poles)
    if (pole && pole->_group == group) pole->Appear();
}

}  // namespace Vandrel::Game
