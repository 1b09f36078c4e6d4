/*
 * Chooses the content folder by testing each place for the project settings file. A folder given
 * by the user is checked alone, with no fallback to the candidates; otherwise the first candidate
 * that passes wins, and a failure names the places tried.
 */
#include "app/content_location.h"

#include <system_error>

#include "app/install_layout.h"
#include "platform/content/asset_store.h"
#include "platform/content/project_settings.h"

namespace {

namespace fs = std::filesystem;

// A folder holds content when it has the project settings every session starts from.
bool HoldsContent(const fs::path& folder) {
  // With an error code, a folder that cannot be examined counts as holding no content instead of
  // throwing.
  std::error_code ec;
  return fs::is_regular_file(folder / engine::kProjectSettingsPath, ec);
}

}  // namespace

std::vector<fs::path> ContentCandidates(const fs::path& programFile) {
  std::vector<fs::path> places;
  // Comes first, so a program run from its build prefers the source tree's content to an installed
  // copy.
  if (RunsFromBuild(programFile)) places.push_back(engine::AssetStore::DefaultRoot());
  places.push_back(InstallPrefix(programFile) / VANDREL_INSTALL_CONTENT);
  return places;
}

std::optional<fs::path> FindContent(const fs::path& given, const fs::path& programFile, std::string& error) {
  std::error_code ec;
  if (!given.empty()) {
    if (!fs::is_directory(given, ec)) {
      error = "--content " + given.string() + ": no such folder";
      return std::nullopt;
    }
    if (!HoldsContent(given)) {
      error = "--content " + given.string() + ": not a content folder (it has no " + engine::kProjectSettingsPath + ")";
      return std::nullopt;
    }
    return given;
  }
  const std::vector<fs::path> places = ContentCandidates(programFile);
  for (const fs::path& place : places)
    if (HoldsContent(place)) return place;
  error = "the game's content is missing: looked in ";
  // Two places read as "looked in A and B"; a single one has no "and".
  for (size_t i = 0; i < places.size(); ++i) error += (i ? " and " : "") + places[i].string();
  error += " (give the folder with --content DIR)";
  return std::nullopt;
}
