/*
 * Exercises the path from JSON text to live objects and back: templates and scenes are written as
 * files, loaded through the store, cloned with Instantiate and written out again with
 * WriteTemplate. Loaded templates sit inactive in the asset scene and are cached by path, so tests
 * that rewrite a file clear the store before loading it again. Failed loads are judged by the log
 * text and by the number of objects left in the engine. NewLog hands over what was logged since
 * its previous call, which is why it is also called just to discard old text.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/json.h"
#include "platform/content/template_writer.h"
#include "platform/core/clone.h"

using namespace engine;
using namespace contenttest;
using testing::HasSubstr;

namespace {

class TemplateTest : public ContentTest {
 protected:
  // The path is relative to the given object and leaves out its name, as in "Front/Hub". Reference
  // paths inside the JSON start with the root's own name, as in "Car/Front/Hub".
  static Transform* Child(const GameObject& go, const char* path) { return go.transform().Find(path); }
  void WriteCarTemplates();
};

// A wheel template, used twice inside a car template that refers into both copies, to itself,
// and to another template (which stays shared by every clone).
void TemplateTest::WriteCarTemplates() {
  // The anchor is written against the wheel's own root, "Wheel/Hub". It has to keep working when
  // the wheel is placed under another name, as the car does with "Front" and "Back".
  Write("Parts/Wheel.json", R"({
    "format": "template/1",
    "root": {
      "name": "Wheel",
      "components": [{"type": "ContentTest.Gadget", "fields": {"label": "wheel", "count": 1,
                                                               "anchor": {"path": "Wheel/Hub"}}}],
      "children": [{"name": "Hub", "transform": {"position": [0, 0.5, 0]}}]
    }
  })");
  Write("Effects/Smoke.json", R"({"format": "template/1", "root": {"name": "Smoke"}})");
  // An instance may change its copy in two ways: "components" applies to the instance's root, and
  // "overrides" reaches objects below it by a path without the root's name, here "Hub". References
  // to a component use the path of its object, so "peer": "Car/Back" means the Gadget on Back. The
  // null at the end of "peers" is deliberate and must survive as an element.
  Write("cars/Car.json", R"({
    "format": "template/1",
    "root": {
      "name": "Car",
      "layer": 8,
      "tag": "Vehicle",
      "components": [{"type": "ContentTest.Gadget", "fields": {
        "label": "car",
        "target": {"path": "Car/Body"},
        "anchor": {"path": "Car/Front/Hub"},
        "peer": {"path": "Car/Back"},
        "prefab": {"template": "Effects/Smoke"},
        "peers": [{"path": "Car/Front"}, {"path": "Car/Back"}, null],
        "stops": [{"wait": 0.5, "at": {"path": "Car/Body"}}]
      }}],
      "children": [
        {"name": "Body", "active": false, "transform": {"position": [0, 1, 0], "scale": [2, 1, 4]}},
        {"instance": "Parts/Wheel", "name": "Front", "transform": {"position": [0, 0, 1.5]},
         "components": [{"type": "ContentTest.Gadget", "fields": {"count": 7}}],
         "overrides": [{"path": "Hub", "active": false,
                        "components": [{"type": "ContentTest.Marker", "fields": {"id": 3}}]}]},
        {"instance": "Parts/Wheel", "name": "Back", "transform": {"position": [0, 0, -1.5]}}
      ]
    }
  })");
}

TEST_F(TemplateTest, NestedInstancesLoadAndCloneWithReferencesRemapped) {
  WriteCarTemplates();
  GameObject* car = store().LoadTemplate("cars/Car");
  // A failed load returns null and explains itself in the log, so the log is printed with the
  // failure.
  ASSERT_NE(car, nullptr) << NewLog();
  EXPECT_EQ(store().LoadTemplate("cars/Car"), car);  // cached
  EXPECT_EQ(car->scene(), &engine.scenes().AssetScene());
  // Being inactive in the hierarchy is what the asset scene does to its objects. The root has no
  // "active" member in the JSON that would turn it off.
  EXPECT_FALSE(car->activeInHierarchy());
  EXPECT_FALSE(car->GetComponent<Gadget>()->awake);  // templates never wake
  // Loading the car already needed this template. The cache has to return that same object for the
  // prefab comparison further down to hold.
  GameObject* smoke = store().LoadTemplate("Effects/Smoke");

  // From here on the clone is checked. It lands outside the asset scene, so its components wake,
  // unlike those of the template.
  GameObject* clone = Instantiate(*car);
  auto* g = clone->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->awake);
  EXPECT_EQ(clone->layer(), 8);
  EXPECT_EQ(clone->tag(), "Vehicle");
  Transform* body = Child(*clone, "Body");
  Transform* front = Child(*clone, "Front");
  Transform* back = Child(*clone, "Back");
  // Stops the test here, since the lines below dereference these three pointers.
  ASSERT_TRUE(body && front && back);
  EXPECT_FALSE(body->gameObject().activeSelf());
  EXPECT_EQ(body->localScale(), Vector3(2, 1, 4));
  EXPECT_EQ(front->localPosition(), Vector3(0, 0, 1.5f));

  // Inside references point into the clone, nested instances included.
  EXPECT_EQ(g->target.Get(), &body->gameObject());
  EXPECT_EQ(g->anchor.Get(), Child(*clone, "Front/Hub"));
  // The JSON named the object "Car/Back"; the field holds the Gadget found on it.
  EXPECT_EQ(g->peer.Get(), back->gameObject().GetComponent<Gadget>());
  ASSERT_EQ(g->peers.size(), 3u);
  EXPECT_EQ(g->peers[0].Get(), front->gameObject().GetComponent<Gadget>());
  EXPECT_EQ(g->peers[1].Get(), g->peer.Get());
  // The null entry keeps its place, so the indexes of a list match those in the file.
  EXPECT_EQ(g->peers[2], nullptr);
  ASSERT_EQ(g->stops.size(), 1u);
  EXPECT_EQ(g->stops[0].wait, 0.5f);
  // A reference inside a struct inside a list is remapped like a direct one.
  EXPECT_EQ(g->stops[0].at.Get(), body);
  // The reference to another template stays on that template.
  EXPECT_EQ(g->prefab.Get(), smoke);

  // Each wheel's own reference to its hub was remapped twice: into the car, then into the clone.
  auto* frontGadget = front->gameObject().GetComponent<Gadget>();
  auto* backGadget = back->gameObject().GetComponent<Gadget>();
  EXPECT_EQ(frontGadget->anchor.Get(), Child(*clone, "Front/Hub"));
  EXPECT_EQ(backGadget->anchor.Get(), Child(*clone, "Back/Hub"));
  // Overrides changed the front wheel only.
  EXPECT_EQ(frontGadget->count, 7);
  // The 1 comes from the wheel template, so the count of 7 given to Front did not leak into its
  // sibling.
  EXPECT_EQ(backGadget->count, 1);
  // The instance listed only "count" for the Gadget, so the existing component was changed in
  // place and its label kept. A second or fresh Gadget would not have "wheel" here.
  EXPECT_EQ(frontGadget->label, "wheel");
  EXPECT_FALSE(Child(*clone, "Front/Hub")->gameObject().activeSelf());
  EXPECT_TRUE(Child(*clone, "Back/Hub")->gameObject().activeSelf());
  // Hub has no Marker in the wheel template. An override that names a component the object lacks
  // adds it.
  ASSERT_NE(Child(*clone, "Front/Hub")->gameObject().GetComponent<Marker>(), nullptr);
  EXPECT_EQ(Child(*clone, "Front/Hub")->gameObject().GetComponent<Marker>()->id, 3);
  EXPECT_EQ(Child(*clone, "Back/Hub")->gameObject().GetComponent<Marker>(), nullptr);
  // The wheel template itself is untouched by the overrides.
  EXPECT_EQ(store().LoadTemplate("Parts/Wheel")->GetComponent<Gadget>()->count, 1);
}

TEST_F(TemplateTest, EveryKindOfFieldIsRead) {
  // The file has an extension, but the field and Load both name it without one, as "notes/n1".
  Write("notes/n1.note", "a note");
  Write("Things/All.json", R"({
    "format": "template/1",
    "root": {"name": "All", "transform": {"rotation": [0, 90, 0]},
      "components": [{"type": "ContentTest.Gadget", "enabled": false, "fields": {
        "count": -42, "speed": 2.5, "on": true, "label": "héllo", "gear": "Reverse",
        "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "turn": [0, 0, 0.7071068, 0.7071068],
        "tint": [1, 0.5, 0.25], "area": [1, 2, 30, 40],
        "curve": [[0, 0], [1, 2, 0.5, -0.5]],
        "note": "notes/n1",
        "stop": {"wait": 3},
        "numbers": [3, 1, 2]
      }}]}
  })");
  GameObject* all = store().LoadTemplate("Things/All");
  ASSERT_NE(all, nullptr) << NewLog();
  // The fields are read from the template itself; no clone is made, so any difference comes from
  // the reader.
  const Gadget& g = *all->GetComponent<Gadget>();
  EXPECT_FALSE(g.enabled());
  EXPECT_EQ(g.count, -42);
  EXPECT_EQ(g.speed, 2.5f);
  EXPECT_TRUE(g.on);
  EXPECT_EQ(g.label, "héllo");
  EXPECT_EQ(g.gear, Gear::Reverse);
  EXPECT_EQ(g.v2, Vector2(1, 2));
  EXPECT_EQ(g.v3, Vector3(1, 2, 3));
  EXPECT_EQ(g.v4, Vector4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(g.turn.z, 0.7071068f);
  // Three numbers are enough for a color; the missing alpha becomes 1.
  EXPECT_EQ(g.tint, Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(g.area, Rect(1, 2, 30, 40));
  ASSERT_EQ(g.curve.keys.size(), 2u);
  // A key is either time and value, or those two followed by two tangents. The first key uses the
  // short form and this one the long form.
  EXPECT_EQ(g.curve.keys[1], (Keyframe{1, 2, 0.5f, -0.5f}));
  ASSERT_NE(g.note, nullptr);
  EXPECT_EQ(g.note->text, "a note");
  // Compares pointers, not text: the field and a later Load share one asset object.
  EXPECT_EQ(g.note, store().Load<Note>("notes/n1"));
  EXPECT_EQ(g.stop.wait, 3);
  EXPECT_EQ(g.numbers, (std::vector<int>{3, 1, 2}));
  // The transform's "rotation" is three Euler angles in degrees, while the Gadget's "turn" is a
  // four-number quaternion. The angle passes through a quaternion and back, so it is compared with
  // a tolerance.
  EXPECT_NEAR(all->transform().localEulerAngles().y, 90, 1e-3);
}

// One refused document. The expected parts are looked for separately, so their order and the words
// between them are free.
struct BadCase {
  const char* what;
  std::string text;  // of "Bad/Thing.json"
  std::vector<std::string> expected;  // parts of the error
};

// Besides the message, this checks that a failure cleans up after itself: no partly built object
// may stay in the asset scene and the object count must return to where it was.
TEST_F(TemplateTest, BadContentFailsCleanlyNamingFileObjectAndField) {
  Write("Parts/Wheel.json", R"({"format": "template/1", "root": {"name": "Wheel", "children": [{"name": "Hub"}]}})");
  Write("Parts/Broken.json", R"({"format": "template/1", "root": {"name": "Broken",
      "components": [{"type": "ContentTest.Marker", "fields": {"id": "one"}}]}})");
  // A and B contain each other, so neither can ever be completed. The last case enters this loop
  // from outside, and the error has to name Loop/A.json, not the file that was asked for.
  Write("Loop/A.json", R"({"format": "template/1", "root": {"name": "A", "children": [{"instance": "Loop/B"}]}})");
  Write("Loop/B.json", R"({"format": "template/1", "root": {"name": "B", "children": [{"instance": "Loop/A"}]}})");
  // Puts the component on Root/Arm/Tip, so the error has a path of three names to report. The two
  // wheels called "Left" are legal by themselves; they matter only to the case that refers through
  // "Root/Left/Hub", where the name fits two objects.
  const auto Wrap = [](const std::string& component) {
    return R"({"format": "template/1", "root": {"name": "Root", "children": [
               {"instance": "Parts/Wheel", "name": "Left"}, {"instance": "Parts/Wheel", "name": "Left"},
               {"name": "Arm", "children": [{"name": "Tip", "components": [)" + component + "]}]}]}}";
  };
  // An object with a name is reported by its path of names. One that has no name yet is reported
  // by position, as in "Root/children[0]", counted from zero like "stops[1].wait". A broken
  // instance reports both the place that used it and the fault inside its own file. The count
  // 3000000000 is a valid whole number but above 2147483647, the largest 32-bit int.
  const BadCase cases[] = {
      {"unknown component", Wrap(R"({"type": "ContentTest.Nope"})"),
       {"Bad/Thing.json", "object \"Root/Arm/Tip\"", "component \"ContentTest.Nope\"", "no component type"}},
      {"unknown field", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"cuont": 1}})"),
       {"Bad/Thing.json", "object \"Root/Arm/Tip\"", "field \"cuont\"", "has no such field"}},
      {"wrong type", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"count": "three"}})"),
       {"Bad/Thing.json", "object \"Root/Arm/Tip\"", "field \"count\"", "expected a whole number"}},
      {"wrong type in a record of a list",
       Wrap(R"({"type": "ContentTest.Gadget", "fields": {"stops": [{"wait": 1}, {"wait": [1]}]}})"),
       {"object \"Root/Arm/Tip\"", "field \"stops[1].wait\"", "expected a number"}},
      {"int out of range", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"count": 3000000000}})"),
       {"field \"count\"", "does not fit"}},
      {"enum by an unknown name", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"gear": "Neutral"}})"),
       {"field \"gear\"", "\"Neutral\" is not one of Park, Drive, Reverse"}},
      {"dangling reference", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"target": {"path": "Root/Leg"}}})"),
       {"Bad/Thing.json", "object \"Root/Arm/Tip\"", "field \"target\"", "no object \"Leg\" under \"Root\""}},
      {"ambiguous reference", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"anchor": {"path": "Root/Left/Hub"}}})"),
       {"field \"anchor\"", "more than one object is named \"Left\""}},
      {"reference to an object without the component",
       Wrap(R"({"type": "ContentTest.Gadget", "fields": {"peer": {"path": "Root/Arm"}}})"),
       {"field \"peer\"", "object \"Root/Arm\" has no ContentTest.Gadget"}},
      {"reference to a missing template",
       Wrap(R"({"type": "ContentTest.Gadget", "fields": {"prefab": {"template": "Nowhere/X"}}})"),
       {"field \"prefab\"", "no template at \"Nowhere/X\""}},
      {"missing asset", Wrap(R"({"type": "ContentTest.Gadget", "fields": {"note": "notes/none"}})"),
       {"field \"note\"", "no content-test-note at \"notes/none\""}},
      {"unknown object member", R"({"format": "template/1", "root": {"name": "Root", "compnents": []}})",
       {"Bad/Thing.json", "object \"Root\"", "unknown member \"compnents\""}},
      {"bad layer", R"({"format": "template/1", "root": {"name": "Root", "layer": 40}})",
       {"object \"Root\"", "member \"layer\""}},
      {"bad format", R"({"format": "template/9", "root": {}})",
       {"Bad/Thing.json", "member \"format\"", "unknown format \"template/9\""}},
      {"no format", R"({"root": {}})", {"Bad/Thing.json", "member \"format\""}},
      {"not JSON", R"({"format": "template/1", "root": )", {"Bad/Thing.json", "not valid JSON", "line 1"}},
      {"missing instance", R"({"format": "template/1", "root": {"name": "Root", "children": [{"instance": "Parts/None"}]}})",
       {"object \"Root/children[0]\"", "member \"instance\"", "no template at \"Parts/None\""}},
      {"broken instance",
       R"({"format": "template/1", "root": {"name": "Root", "children": [{"instance": "Parts/Broken"}]}})",
       {"Bad/Thing.json", "object \"Root/children[0]\"", "Parts/Broken.json", "object \"Broken\"", "field \"id\""}},
      {"override of a missing object",
       R"({"format": "template/1", "root": {"instance": "Parts/Wheel", "overrides": [{"path": "Rim", "active": false}]}})",
       {"object \"Wheel/overrides[0]\"", "no object \"Rim\" under \"Wheel\""}},
      {"template inside itself", R"({"format": "template/1", "root": {"name": "Root", "children": [{"instance": "Loop/A"}]}})",
       {"Loop/A.json", "contains itself"}},
  };
  for (const BadCase& c : cases) {
    Write("Bad/Thing.json", c.text);
    // Drops templates cached by the previous case before the count is taken. The baseline
    // therefore includes no cached template, and the final count is taken in the same state.
    store().Clear();
    const size_t objectsBefore = engine.objectCount();
    // Discards older text, so a part of the message cannot be found in what an earlier step
    // logged.
    NewLog();
    EXPECT_EQ(store().LoadTemplate("Bad/Thing"), nullptr) << c.what;
    // Taken once and kept, because a second NewLog call would no longer contain this text.
    const std::string log = NewLog();
    for (const std::string& part : c.expected) EXPECT_THAT(log, HasSubstr(part)) << c.what;
    // Nothing half-built stays; templates that did load may remain cached.
    for (GameObject* go : engine.scenes().AssetScene().rootObjects())
      EXPECT_TRUE(store().TemplatePathOf(*go).has_value()) << c.what << ": " << go->name() << " was left behind";
    // Good templates, such as Parts/Wheel, may stay cached after a failed load. They have to go
    // before the count can equal the baseline.
    store().Clear();
    EXPECT_EQ(engine.objectCount(), objectsBefore) << c.what;
  }
}

// A template of `depth` objects, each the only child of the one above.
std::string NestedTemplate(int depth) {
  // The first loop opens the objects and the second closes them, so the innermost has an empty
  // list of children. With depth 2 the root is {"name": "n", "children": [{"name": "n",
  // "children": []}]}, and the last brace closes the document.
  std::string text = R"({"format": "template/1", "root": )";
  for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "}";
}

TEST_F(TemplateTest, HierarchiesNestAtMostSixtyFourDeep) {
  // The root counts as the first level, so 64 objects in a chain are exactly at the limit.
  Write("Deep/Limit.json", NestedTemplate(64));
  GameObject* limit = store().LoadTemplate("Deep/Limit");
  ASSERT_NE(limit, nullptr) << NewLog();
  // Starts at 1 for the root and adds one per step down the first child, so a chain cut short by
  // the reader would show up here as a smaller number.
  int depth = 1;
  for (const Transform* t = &limit->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
  EXPECT_EQ(depth, 64);

  // One more, or ten thousand more (which once ran the reader out of stack), is refused.
  for (const int tooDeep : {65, 10000}) {
    // 65 is the first depth refused, which pins the limit from above as the load of 64 does from
    // below.
    SCOPED_TRACE(tooDeep);
    Write("Deep/Over.json", NestedTemplate(tooDeep));
    store().Clear();
    NewLog();
    EXPECT_EQ(store().LoadTemplate("Deep/Over"), nullptr);
    const std::string log = NewLog();
    EXPECT_THAT(log, HasSubstr("Deep/Over.json"));
    EXPECT_THAT(log, HasSubstr("objects nest more than 64 deep"));
    // The path in the message repeats one name, so only its beginning is checked.
    EXPECT_THAT(log, HasSubstr(R"(object "n/n/n/)"));
  }
  // An instance counts at the depth where it is placed.
  Write("Deep/Holder.json", R"({"format": "template/1", "root": {"name": "h", "children": [{"instance": "Deep/Limit"}]}})");
  // Deep/Limit loads by itself with 64 levels. Below "h" its deepest object would be at level 65,
  // so the limit applies to the combined hierarchy and not to one file at a time.
  store().Clear();
  NewLog();
  EXPECT_EQ(store().LoadTemplate("Deep/Holder"), nullptr);
  EXPECT_THAT(NewLog(), HasSubstr("objects nest more than 64 deep"));
}

TEST_F(TemplateTest, WrittenHierarchiesReadBackTheSame) {
  WriteCarTemplates();
  Write("notes/n1.note", "x");
  GameObject* car = store().LoadTemplate("cars/Car");
  ASSERT_NE(car, nullptr) << NewLog();
  // These values are set on the loaded template to send an asset, a quaternion and a curve through
  // the writer. Floats such as 0.1f have no exact decimal or binary form, so they show whether the
  // written digits are enough to read the same float back.
  car->GetComponent<Gadget>()->note = store().Load<Note>("notes/n1");
  car->GetComponent<Gadget>()->turn = Quaternion::Euler(10, 20, 30);
  car->GetComponent<Gadget>()->curve = AnimationCurve::Linear(0, 0.1f, 1, 0.3f);

  std::vector<std::string> problems;
  const Json written = WriteTemplate(*car, &problems);
  // A lost reference or asset would be listed here, so an empty list means the writer found
  // nothing it had to leave out.
  EXPECT_THAT(problems, testing::IsEmpty());
  Write("Copies/Car.json", written.dump(2));
  GameObject* copy = store().LoadTemplate("Copies/Car");
  ASSERT_NE(copy, nullptr) << NewLog() << written.dump(2);
  // Writing the copy again and comparing documents covers every member the writer emits without
  // naming them one by one. The root is still called "Car", so the reference paths agree as well.
  EXPECT_EQ(WriteTemplate(*copy), written);
  // The prefab is written as a reference to its template, so the copy shares the one Smoke object.
  EXPECT_EQ(copy->GetComponent<Gadget>()->prefab.Get(), store().LoadTemplate("Effects/Smoke"));
}

// A value that cannot be expressed does not stop the writer: the field becomes null and the reason
// goes into the problems list.
TEST_F(TemplateTest, WritingExplainsWhatCannotBeWritten) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* root = GameObject::Create("Root");
  auto* g = root->AddComponent<Gadget>();
  // Outside is another root, so no path that starts at "Root" can reach it.
  g->target = outside;
  g->note = std::make_shared<Note>();  // made at run time: no path
  std::vector<std::string> problems;
  const Json doc = WriteTemplate(*root, &problems);
  EXPECT_TRUE(doc["root"]["components"][0]["fields"]["target"].is_null());
  EXPECT_TRUE(doc["root"]["components"][0]["fields"]["note"].is_null());
  // ElementsAre asks for exactly these two in this order, so fields left at their defaults must
  // not be reported.
  EXPECT_THAT(problems, testing::ElementsAre(HasSubstr("field \"target\": refers to \"Outside\", outside the hierarchy"),
                                             HasSubstr("field \"note\": holds an asset made at run time")));
}

TEST_F(TemplateTest, ScenesWakeOnceCompleteAndBadScenesLeaveNothing) {
  Write("Parts/Wheel.json", R"({"format": "template/1", "root": {"name": "Wheel",
      "components": [{"type": "ContentTest.Gadget", "fields": {"peer": {"path": "Wheel"}}}]}})");
  // Manager comes first but refers into Player, a later root, and to an object that exists only
  // once the wheel instance is placed. References therefore have to be resolved after all roots
  // are built, and before the first Awake.
  Write("Scenes/Main.json", R"({"format": "scene/1", "roots": [
      {"name": "Manager", "components": [{"type": "ContentTest.Gadget", "fields": {"peer": {"path": "Player/Wheel"}}}]},
      {"name": "Player", "children": [{"instance": "Parts/Wheel"}]}]})");
  Write("Scenes/Broken.json", R"({"format": "scene/1", "roots": [
      {"name": "Fine", "children": [{"instance": "Parts/Wheel"}]},
      {"name": "Bad", "components": [{"type": "ContentTest.Gadget", "fields": {"peer": {"path": "Nobody"}}}]}]})");

  ASSERT_TRUE(engine.scenes().LoadSceneNow("Main", false)) << NewLog();
  Scene* main = engine.scenes().GetActiveScene();
  ASSERT_EQ(main->rootObjects().size(), 2u);
  auto* manager = main->rootObjects()[0]->GetComponent<Gadget>();
  // The roots keep the order of the file: Manager is 0 and Player is 1, with the wheel as its
  // first child.
  auto* wheel = main->rootObjects()[1]->transform().GetChild(0)->gameObject().GetComponent<Gadget>();
  EXPECT_TRUE(manager->awake);
  EXPECT_TRUE(manager->peerSetInAwake);  // Awake sees every reference of the scene
  EXPECT_EQ(manager->peer.Get(), wheel);
  // The wheel refers to itself in its template, so the placed copy has to point to itself and not
  // to the Gadget in the asset scene.
  EXPECT_EQ(wheel->peer.Get(), wheel);
  EXPECT_TRUE(wheel->peerSetInAwake);

  // Counted once Main is loaded and Parts/Wheel has been read. Any rise after the next load would
  // come from the broken scene, including its root "Fine", which has no fault of its own.
  const size_t objects = engine.objectCount();
  NewLog();
  EXPECT_FALSE(engine.scenes().LoadSceneNow("Broken", true));
  EXPECT_THAT(NewLog(), HasSubstr("Scenes/Broken.json: object \"Bad\": component \"ContentTest.Gadget\": field \"peer\""));
  EXPECT_EQ(engine.objectCount(), objects);
  EXPECT_EQ(engine.scenes().GetSceneByName("Broken"), nullptr);
}

TEST_F(TemplateTest, DerivedTransformsAndTheirFieldsAreRejectedWhenUnknown) {
  // ContentTest.Gadget is a registered component, so finding the name is not enough: the type also
  // has to be a transform.
  Write("Ui/Panel.json", R"({"format": "template/1", "root": {"name": "Panel", "transform": {"type": "ContentTest.Gadget"}}})");
  EXPECT_EQ(store().LoadTemplate("Ui/Panel"), nullptr);
  EXPECT_THAT(NewLog(), HasSubstr("is not a transform type"));
  // With no "type" given, the object gets the plain Transform, and its "fields" are checked
  // against that type just as a component's would be.
  Write("Ui/Plain.json", R"({"format": "template/1", "root": {"name": "Plain", "transform": {"fields": {"x": 1}}}})");
  EXPECT_EQ(store().LoadTemplate("Ui/Plain"), nullptr);
  EXPECT_THAT(NewLog(), HasSubstr("transform \"Transform\": field \"x\": Transform has no such field"));
}

}  // namespace
