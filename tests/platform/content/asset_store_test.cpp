/*
 * Runs the asset store against real files in a scratch content folder, from the path rules through
 * cached loads to scenes and templates. A test writes its files, calls the store and then looks at
 * the result and often at the log, since failures come back as null, nullopt or false, with the
 * reason in the log or in an error string. The cache carries over between the calls of one test,
 * so it matters whether a file is written or removed before or after the first load. Loading notes
 * depends on the loader that the fixture's source file registers.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/content_path.h"

using namespace engine;
using namespace contenttest;

namespace {

class AssetStoreTest : public ContentTest {};

TEST_F(AssetStoreTest, PathsInsideTheRootResolveNormalized) {
  // Only a whole ".." step climbs, so the last row's dots inside a name are kept as they are.
  const struct {
    const char* path;
    const char* extension;
    const char* normalized;
  } cases[] = {
      {"Table/level.0.json", "", "Table/level.0.json"},
      {"Theme/Scene_1", ".json", "Theme/Scene_1.json"},
      {"./a//b/./c", "", "a/b/c"},
      {"dots..in..names", "", "dots..in..names"},
  };
  // Links in the scratch folder's own path are resolved first, so that the root and the files
  // expected under it are spelled the same way.
  const std::filesystem::path root = std::filesystem::canonical(contentDir());
  for (const auto& c : cases) {
    std::string problem;
    // None of these files has been written: resolving works on the path and does not need the file
    // to exist.
    const auto resolved = ResolveContentPath(root, c.path, c.extension, problem);
    ASSERT_TRUE(resolved) << c.path << ": " << problem;
    EXPECT_EQ(resolved->normalized, c.normalized);
    EXPECT_EQ(resolved->file, root / c.normalized);
  }
}

TEST_F(AssetStoreTest, PathsLeavingTheRootAreRefusedWithALogLine) {
  // A secret beside the content folder, and links from inside the content pointing at it.
  WriteAt(outsideDir() / "secret.json", "[\"secret\"]");
  // These links have harmless names, so only following them to their targets shows that they lead
  // out of the content.
  std::filesystem::create_directory_symlink(outsideDir(), contentDir() / "out");
  std::filesystem::create_symlink(outsideDir() / "secret.json", contentDir() / "leak.json");
  Write("inside/real.json", "[1]");
  std::filesystem::create_directory_symlink(contentDir() / "inside", contentDir() / "alias");

  const std::string secretPath = (outsideDir() / "secret.json").string();
  // The last entry gives its length because a plain literal would end at the zero byte and leave
  // just "a", a path nothing is wrong with.
  const std::string refused[] = {
      "../secret.json", "a/../../secret.json", "..", secretPath, "out/secret.json", "leak.json",
      "", "/", std::string("a\0b", 3)};
  for (const std::string& path : refused) {
    // Reading the log moves its mark, so the line found below belongs to this path and not to the
    // one before.
    NewLog();
    EXPECT_EQ(store().Resolve(path), std::nullopt) << path;
    EXPECT_THAT(NewLog(), testing::HasSubstr("refused the content path")) << path;
    EXPECT_EQ(store().LoadText(path), nullptr) << path;
  }
  // Control characters are not written raw into the log.
  NewLog();
  // The length of 5 counts the zero byte and the line break, which must come out as \x00 and \x0a.
  // A raw line break would let a path begin a log line of its own.
  store().Resolve(std::string("a\0b\nc", 5));
  EXPECT_THAT(NewLog(), testing::HasSubstr("\"a\\x00b\\x0ac\""));
  EXPECT_EQ(store().LoadTemplate("../secret"), nullptr);
  EXPECT_THAT(NewLog(), testing::HasSubstr("refused the content path \"../secret\""));
  // A link that stays inside the content is fine.
  auto text = store().LoadText("alias/real.json");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "[1]");
}

TEST_F(AssetStoreTest, TextIsCachedAndAMissingAssetIsNone) {
  Write("Table/level.0.json", "[{\"StageId\": 1}]");
  auto first = store().LoadText("Table/level.0.json");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "[{\"StageId\": 1}]");
  EXPECT_EQ(first->path(), "Table/level.0.json");
  EXPECT_EQ(first->name(), "level.0.json");
  // The cache goes by the normalized path, so another spelling gives the same object and not just
  // equal text.
  EXPECT_EQ(store().LoadText("./Table//level.0.json"), first);  // same asset, same cache entry

  // A path that is allowed but has no file also gives null, but the log says that nothing is there
  // and not that the path was refused.
  EXPECT_EQ(store().LoadText("Table/nothing.json"), nullptr);
  EXPECT_THAT(NewLog(), testing::HasSubstr("no text at \"Table/nothing.json\""));
  EXPECT_EQ(store().LoadTemplate("Theme/Scene_9"), nullptr);
  EXPECT_EQ(store().Load<Note>("notes/absent"), nullptr);
}

TEST_F(AssetStoreTest, RegisteredLoadersServeTheirTypeAndUnknownTypesAreNone) {
  // The loader adds ".note" itself, so callers leave the extension out and the asset's path stays
  // without it.
  Write("notes/hello.note", "hi");
  auto note = store().Load<Note>("notes/hello");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text, "hi");
  EXPECT_EQ(note->path(), "notes/hello");
  // The second load gives the same object, so the file was not turned into a new note.
  EXPECT_EQ(store().Load<Note>("notes/hello"), note);
  // The same path as another type is another asset.
  EXPECT_EQ(store().LoadText("notes/hello"), nullptr);

  EXPECT_EQ(store().Load("no-such-type", "notes/hello"), nullptr);
  EXPECT_THAT(NewLog(), testing::HasSubstr("no loader for assets of type \"no-such-type\""));
}

TEST_F(AssetStoreTest, ClearForgetsCachedAssetsAndMisses) {
  auto missing = store().LoadText("late.txt");
  EXPECT_EQ(missing, nullptr);
  Write("late.txt", "now here");
  // The file exists by now, but the store answers from the remembered miss without seeing it.
  EXPECT_EQ(store().LoadText("late.txt"), nullptr);  // the miss is remembered
  // Clearing is what makes the store look at the disk again for a path it has already answered.
  store().Clear();
  auto found = store().LoadText("late.txt");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text, "now here");
}

TEST_F(AssetStoreTest, TheStoreIsTheEnginesSceneSource) {
  Write("Scenes/Main.json", R"({"format": "scene/1", "roots": [{"name": "Camera"}]})");
  // The bare scene name leads to Scenes/Main.json in the content folder, with both the folder and
  // the extension added.
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Main", false));
  Scene* main = engine.scenes().GetSceneByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->rootObjects().size(), 1u);
  EXPECT_EQ(main->rootObjects()[0]->name(), "Camera");
  EXPECT_FALSE(engine.scenes().LoadSceneNow("Nowhere", true));
  // A name that climbs out of the Scenes folder fails like a missing scene, even though the file
  // it points back to exists.
  EXPECT_FALSE(engine.scenes().LoadSceneNow("../Scenes/Main", true));
}

// Preloading reads the templates a scene places, at any depth, and builds nothing of the scene: the
// scene built afterwards finds them even once their files are gone.
TEST_F(AssetStoreTest, PreloadingASceneLoadsTheTemplatesItPlacesAndBuildsNothing) {
  // The panel places the badge and the scene places only the panel, so the badge is reached
  // through a second level of instances.
  Write("UI/Panel.json", R"({"format": "template/1", "root": {"name": "Panel", "children": [{"instance": "UI/Badge"}]}})");
  Write("UI/Badge.json", R"({"format": "template/1", "root": {"name": "Badge"}})");
  Write("Scenes/Shop.json", R"({"format": "scene/1", "roots": [{"name": "Stand", "children": [{"instance": "UI/Panel"}]}]})");
  // Loaded templates are roots of the asset scene, so counting its roots before and after shows
  // how many were loaded.
  const size_t objectsBefore = engine.scenes().AssetScene().rootObjects().size();
  store().PreloadScene("Shop");
  EXPECT_EQ(engine.scenes().GetSceneByName("Shop"), nullptr) << "nothing of the scene is built";
  EXPECT_EQ(engine.scenes().AssetScene().rootObjects().size(), objectsBefore + 2) << "both templates are loaded";
  // With both files gone, the load below can only succeed from what preloading kept in memory.
  std::filesystem::remove(contentDir() / "UI/Panel.json");
  std::filesystem::remove(contentDir() / "UI/Badge.json");
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Shop", true));
  const GameObject* stand = engine.scenes().GetSceneByName("Shop")->rootObjects().at(0);
  ASSERT_NE(stand->transform().Find("Panel/Badge"), nullptr) << "built from the preloaded templates";
  // The log was not read before in this test, so this covers the preloading and the load together.
  EXPECT_EQ(NewLog(), "");

  // A scene that is missing or bad is left for the load to report.
  Write("Scenes/Bad.json", "{not json");
  // All three calls must return quietly: the file is not JSON, it is missing, or its path leaves
  // the content.
  store().PreloadScene("Bad");
  store().PreloadScene("Nowhere");
  store().PreloadScene("../escape");
  EXPECT_EQ(NewLog(), "");
}

TEST_F(AssetStoreTest, TemplatesFromOutsideTheContentAreServedUnderAContentPath) {
  Write("levels/one.json", R"({"format": "template/1", "root": {"name": "FromContent"}})");
  std::string error;
  // The text is passed in directly and the second argument says where it came from, which is what
  // the error for a bad template repeats below.
  GameObject* added = store().AddTemplate("levels/one", "/somewhere/else.json",
                                          R"({"format": "template/1", "root": {"name": "FromOutside"}})", error);
  ASSERT_NE(added, nullptr) << error;
  EXPECT_EQ(store().LoadTemplate("levels/one"), added);  // served instead of the file in the content
  // An added template is kept in the asset scene like a loaded one.
  EXPECT_EQ(added->scene(), &engine.scenes().AssetScene());

  EXPECT_EQ(store().AddTemplate("levels/two", "/somewhere/bad.json", R"({"format": "template/1", "root": 3})", error),
            nullptr);
  EXPECT_NE(error.find("/somewhere/bad.json"), std::string::npos) << error;
  EXPECT_EQ(store().AddTemplate("../escape", "x.json", "{}", error), nullptr);
}

}  // namespace
