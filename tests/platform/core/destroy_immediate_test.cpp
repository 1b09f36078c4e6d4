/*
 * Checks that DestroyImmediate takes a GameObject and its children out within the call itself,
 * with no frame stepped. It covers objects in the asset scene and one made inside a CreationBatch
 * that is still open.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class DestroyImmediateTest : public EngineTest {};

TEST_F(DestroyImmediateTest, FreesATemplateAndItsChildrenAtOnce) {
  Scene& assets = engine.scenes().AssetScene();
  // Read before both creates, so the equality below fails if the child stays behind when the root
  // goes.
  const size_t before = engine.objectCount();
  GameObject* root = GameObject::Create("template", &assets);
  GameObject* child = GameObject::Create("child", &assets);
  child->transform().SetParent(&root->transform(), false);
  Ref<GameObject> rootRef(root), childRef(child);

  engine.DestroyImmediate(*root);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(engine.objectCount(), before);
  EXPECT_TRUE(assets.rootObjects().empty());
}

TEST_F(DestroyImmediateTest, ObjectsOfAnOpenBatchGoWithoutEverWaking) {
  std::vector<std::string> log;
  Ref<GameObject> ref;
  {
    Engine::CreationBatch batch(engine);
    GameObject* go = GameObject::Create("half built");
    go->AddComponent<Recorder>()->log = &log;
    ref = go;
    // Awake is held back while the batch is open, and an object that has not woken gets no
    // OnDisable or OnDestroy.
    engine.DestroyImmediate(*go);
  }
  EXPECT_FALSE(ref);
  EXPECT_TRUE(log.empty());
}

}  // namespace
