// Where the program finds its own files: --content, the build's own content, the install prefix;
// whether it runs from its build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/content_location.h"
#include "app/install_layout.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// An installed prefix: bin/vandrel and, unless told otherwise, its content in share/vandrel.
class ContentLocationTest : public ::testing::Test {
 protected:
  fs::path Prefix() const { return scratch_.path() / "prefix"; }
  fs::path Program() const { return Prefix() / "bin" / "vandrel"; }
  fs::path InstalledContent() const { return Prefix() / "share" / "vandrel"; }
  // Lays out the least that counts as an installation: an empty file in the program's place, and
  // the project settings file by which a content folder is recognised.
  void Install() const {
    scratch_.Write("prefix/bin/vandrel", "");
    scratch_.Write("prefix/share/vandrel/Settings/project.json", "{}");
  }
  // Makes a folder beside the prefix, with or without the settings file, so that a test can choose
  // whether it passes for content.
  fs::path Folder(const std::string& name, bool holdsContent) const {
    const fs::path folder = scratch_.path() / name;
    fs::create_directories(folder);
    if (holdsContent) scratch_.Write(name + "/Settings/project.json", "{}");
    return folder;
  }

  enginetest::ScratchDir scratch_{"content-location"};
};

TEST_F(ContentLocationTest, AnInstalledProgramPlaysItsPrefixsContentUnlessTold) {
  Install();
  std::string error;
  // An empty path stands for no --content option, so the search goes by the program's own place.
  EXPECT_EQ(FindContent({}, Program(), error), InstalledContent()) << error;
  const fs::path other = Folder("other", true);
  EXPECT_EQ(FindContent(other, Program(), error), other) << "--content comes first";
  EXPECT_EQ(ContentCandidates(Program()), std::vector<fs::path>{InstalledContent()})
      << "a program outside the build folder never looks at the source tree";
}

TEST_F(ContentLocationTest, NoContentIsOneLineNamingWhereItLooked) {
  // Writes just the program, not a full installation, so that the search in the prefix has to
  // fail.
  scratch_.Write("prefix/bin/vandrel", "");
  const fs::path empty = Folder("empty", false);
  fs::create_directories(InstalledContent());  // a folder that holds no content does not count
  const struct {
    fs::path given;
    std::string message;
  } cases[] = {
      {{}, "the game's content is missing: looked in " + InstalledContent().string() +
               " (give the folder with --content DIR)"},
      {scratch_.path() / "nowhere", "--content " + (scratch_.path() / "nowhere").string() + ": no such folder"},
      {empty, "--content " + empty.string() + ": not a content folder (it has no Settings/project.json)"},
  };
  // The three rows are no folder given, a given folder that does not exist, and one that exists
  // without the settings file. The last two must fail with their own message and not fall back to
  // another place.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(FindContent(c.given, Program(), error)) << c.given;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(InstallLayout, TheRunningProgramIsKnownAndRunsFromTheBuild) {
  const fs::path program = ProgramFile();
  EXPECT_TRUE(fs::is_regular_file(program)) << program;
  // The path has to be that of the test program itself, which shows that it comes from the running
  // process and not from a fixed name.
  EXPECT_EQ(program.filename(), "game_tests");
  EXPECT_TRUE(RunsFromBuild(program)) << "a test in the build's tests folder is in the build";
  EXPECT_TRUE(RunsFromBuild(fs::path(VANDREL_BUILD_DIR) / "vandrel"));
}

TEST_F(ContentLocationTest, AnInstalledProgramIsNoBuildsAndKnowsItsPrefix) {
  Install();
  EXPECT_FALSE(RunsFromBuild(Program()));
  // The prefix is the folder above bin, two steps up from the program file.
  EXPECT_EQ(InstallPrefix(Program()), Prefix());
  // A folder named like the build's, elsewhere, is not the build.
  const fs::path lookalike = scratch_.path() / fs::path(VANDREL_BUILD_DIR).filename() / "vandrel";
  // The last folder's name matches the build's but its parents are the scratch folder's, so a
  // comparison by name alone would wrongly say yes here.
  EXPECT_FALSE(RunsFromBuild(lookalike));
}

}  // namespace
