#pragma once
// Where the game's content is. `--content` wins; otherwise the program run from its build folder
// plays the source tree's content, and an installed program the content of its install prefix
// (PREFIX/share/vandrel), wherever that prefix was put (install_layout.h).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The folders looked in, in order, when no --content is given to the program `programFile`.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programFile);

// The content folder to play: `given` when not empty, else the first candidate that holds
// content. nullopt with `error` (one line, naming the folders) when there is none.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& given,
                                                 const std::filesystem::path& programFile, std::string& error);
