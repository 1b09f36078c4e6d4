/*
 * Checks how Instantiate copies a hierarchy and what the type registry knows about the components
 * involved. The types below are registered field by field, and that registration decides what a
 * clone receives: listed fields are copied, references to objects inside the hierarchy are
 * redirected to their copies, and references leading outside are kept. Awake records the count it
 * sees, which lets the tests tell whether it ran at all and whether it ran after the copy.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/clone.h"
#include "platform/core/type_registry.h"

using namespace engine;
using namespace enginetest;

namespace clonetest {

// The gap between 0 and 3 makes value and position differ, so a lookup that confuses the two fails
// in the registry test.
enum class Mood { Calm = 0, Angry = 3 };

// Holds a reference so that remapping is also tested one level down, inside a struct field.
struct Tuning {
  float speed = 1;
  Ref<GameObject> marker;
};

}  // namespace clonetest

ENGINE_DECLARE_ENUM(clonetest::Mood);
ENGINE_DECLARE_STRUCT(clonetest::Tuning);

ENGINE_DEFINE_ENUM(clonetest::Mood, "Mood", {{"Calm", clonetest::Mood::Calm}, {"Angry", clonetest::Mood::Angry}});
ENGINE_DEFINE_STRUCT(clonetest::Tuning, "Tuning") {
  t.Field("speed", &clonetest::Tuning::speed);
  t.Field("marker", &clonetest::Tuning::marker);
}

namespace clonetest {

class Part : public Component {
 public:
  int count = 0;
  std::string label = "default";
  Mood mood = Mood::Calm;
  Ref<GameObject> inside;
  Ref<Transform> outside;
  Ref<Part> peer;
  std::vector<Ref<Part>> peers;
  Tuning tuning;
  std::vector<int> numbers;
  int runtimeOnly = 0;   // not authored
  // Starts at -1, which Awake cannot produce from the default count of 0, so -1 means that Awake
  // has not run.
  int seenInAwake = -1;  // the copied value as Awake saw it

  void Awake() override { seenInAwake = count; }
  void Poke() { ++count; }
};

class Special : public Part {
 public:
  float extra = 0;
};

// runtimeOnly and seenInAwake are left out on purpose. A clone gets their initial values, not
// those of the original.
ENGINE_COMPONENT(Part, "CloneTest.Part") {
  t.Field("count", &Part::count);
  t.Field("label", &Part::label);
  t.Field("mood", &Part::mood);
  t.Field("inside", &Part::inside);
  t.Field("outside", &Part::outside);
  t.Field("peer", &Part::peer);
  t.Field("peers", &Part::peers);
  t.Field("tuning", &Part::tuning);
  t.Field("numbers", &Part::numbers);
  t.Handler("Poke", &Part::Poke);
}
// Lists just its own field; those of Part, and the Poke handler, are inherited through the base
// named here.
ENGINE_COMPONENT_DERIVED(Special, Part, "CloneTest.Special") { t.Field("extra", &Special::extra); }

namespace {

class CloneTest : public EngineTest {};

TEST_F(CloneTest, CopiesFieldsAndRemapsInnerReferences) {
  GameObject* outsideObj = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  root->SetLayer(5);
  root->SetTag("Level");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&root->transform());
  child->transform().SetLocalPosition({1, 2, 3});
  GameObject* offChild = GameObject::Create("off");
  offChild->transform().SetParent(&root->transform());
  offChild->SetActive(false);

  auto* a = root->AddComponent<Part>();
  // A Special stored in Ref<Part> fields below, so the remapping also has to work through a base
  // type.
  auto* b = child->AddComponent<Special>();
  // Set after AddComponent, when Awake on the original has already run. The clone has to see 7 in
  // its own Awake.
  a->count = 7;
  a->label = "root part";
  a->mood = Mood::Angry;
  a->inside = child;
  a->outside = &outsideObj->transform();
  a->peer = b;
  // Covers a reference to another component, one to the owner itself, and null.
  a->peers = {b, a, nullptr};
  a->tuning = {2.5f, child};
  a->numbers = {1, 2, 3};
  a->runtimeOnly = 99;
  b->extra = 4;
  b->SetEnabled(false);

  GameObject* copy = Instantiate(*root);
  auto* ca = copy->GetComponent<Part>();
  GameObject* cchild = &copy->transform().GetChild(0)->gameObject();
  auto* cb = cchild->GetComponent<Special>();
  ASSERT_NE(ca, nullptr);
  ASSERT_NE(cb, nullptr);
  // The suffix goes on the root of the copy; the child keeps its name.
  EXPECT_EQ(copy->name(), "root(Clone)");
  EXPECT_EQ(cchild->name(), "child");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->tag(), "Level");
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject().activeSelf());
  EXPECT_EQ(cchild->transform().localPosition(), Vector3(1, 2, 3));

  EXPECT_EQ(ca->count, 7);
  EXPECT_EQ(ca->seenInAwake, 7);  // Awake ran after the fields were copied
  EXPECT_EQ(ca->label, "root part");
  EXPECT_EQ(ca->mood, Mood::Angry);
  EXPECT_EQ(ca->inside.Get(), cchild);
  EXPECT_EQ(ca->outside.Get(), &outsideObj->transform());  // outside the hierarchy: kept
  EXPECT_EQ(ca->peer.Get(), cb);
  ASSERT_EQ(ca->peers.size(), 3u);
  EXPECT_EQ(ca->peers[0].Get(), cb);
  EXPECT_EQ(ca->peers[1].Get(), ca);
  EXPECT_EQ(ca->peers[2], nullptr);
  EXPECT_EQ(ca->tuning.speed, 2.5f);
  EXPECT_EQ(ca->tuning.marker.Get(), cchild);
  EXPECT_EQ(ca->numbers, (std::vector<int>{1, 2, 3}));
  // The original holds 99, but the field is not registered, so the clone keeps its initial 0.
  EXPECT_EQ(ca->runtimeOnly, 0);
  EXPECT_EQ(cb->extra, 4);
  EXPECT_FALSE(cb->enabled());
  EXPECT_EQ(cb->count, 0);
}

TEST_F(CloneTest, ComponentFormReturnsTheCopiedComponent) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Part>();
  auto* s = root->AddComponent<Special>();
  s->extra = 2;
  GameObject* parent = GameObject::Create("parent");
  // The whole object is cloned although a component was passed in. The object also carries a plain
  // Part, so the result has to be the counterpart of s, not simply the first component that fits.
  Special* copy = Instantiate(*s, &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->extra, 2);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
}

TEST_F(CloneTest, TemplatesInTheAssetSceneNeverWake) {
  Scene& assets = engine.scenes().AssetScene();
  GameObject* templ = GameObject::Create("template", &assets);
  auto* p = templ->AddComponent<Part>();
  p->count = 3;
  // The asset scene keeps its objects inactive, so adding a component there does not wake it.
  EXPECT_EQ(p->seenInAwake, -1);
  EXPECT_FALSE(templ->activeInHierarchy());
  GameObject* live = Instantiate(*templ);
  // The clone wakes in the active scene and already sees the count of 3.
  EXPECT_EQ(live->GetComponent<Part>()->seenInAwake, 3);
  EXPECT_TRUE(live->activeInHierarchy());
  EXPECT_EQ(live->scene(), engine.scenes().GetActiveScene());
  // The destination decides: a clone placed in the asset scene stays asleep like the template it
  // came from.
  GameObject* nested = InstantiateInScene(*templ, assets);
  EXPECT_EQ(nested->GetComponent<Part>()->seenInAwake, -1);
}

TEST_F(CloneTest, PositionedCopyWakesInPlace) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Part>();
  // The original was never moved, so the position below can come only from this argument.
  GameObject* copy = Instantiate(*root, {4, 0, 2}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy->transform().position(), Vector3(4, 0, 2));
}

TEST_F(CloneTest, RegistryKnowsNamesBasesAndHandlers) {
  const ComponentRegistry& reg = ComponentRegistry::Get();
  const ComponentType* special = reg.Find("CloneTest.Special");
  ASSERT_NE(special, nullptr);
  EXPECT_TRUE(special->IsA(typeid(Part)));
  EXPECT_NE(special->FindField("count"), nullptr);  // inherited
  // Inherited fields come first and the type's own last.
  EXPECT_EQ(special->Fields().back()->name, "extra");
  EXPECT_EQ(reg.Find(typeid(Transform))->name, "Transform");
  GameObject* go = GameObject::Create("h");
  auto* s = go->AddComponent<Special>();
  // Poke is registered on Part and found here through Special, raising its count from 0 to 1.
  EXPECT_TRUE(reg.Call(*s, "Poke"));
  EXPECT_EQ(s->count, 1);
  // An unknown handler name is reported by the return value.
  EXPECT_FALSE(reg.Call(*s, "Missing"));
  const FieldDesc* mood = special->FindField("mood");
  EXPECT_EQ(mood->type->kind, FieldKind::Enum);
  // NameOf takes the enum's value, not its position: Mood has two entries, and 3 is the value of
  // Angry.
  EXPECT_EQ(*mood->type->enumInfo->NameOf(3), "Angry");
  // A list field describes its items through element, here a reference to an object.
  EXPECT_EQ(special->FindField("peers")->type->element->kind, FieldKind::ObjectRef);
  EXPECT_EQ(RefTargetName(special->FindField("peer")->type->ref), "CloneTest.Part");
}

}  // namespace
}  // namespace clonetest
