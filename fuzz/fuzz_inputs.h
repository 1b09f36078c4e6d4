#pragma once
// What the fuzz targets feed their input to: the readers of outside input and a short game, each
// on a fresh engine. Whatever the input, none may crash, hang, leak or touch files outside its own
// scratch folder; the suite replays what the fuzzers found (tests/fixtures/fuzz) through them.
// Each returns why the input was refused, or "" when it was taken (the fuzzers ignore it).
#include <string>
#include <string_view>

namespace fuzz {

// A level file ("level/1"), as --level-file reads it: the level template it builds, and its
// reference solution.
std::string ReadLevelFile(std::string_view input);
// A template ("template/1") or a scene ("scene/1") document, on the shipped content (so that it
// may nest the shipped templates).
std::string ReadHierarchy(std::string_view input);
// A script of the headless runner, read.
std::string ReadScript(std::string_view input);
// A script played on the shipped game with a fresh profile, when it runs for at most kGameFrames
// (a longer one is refused).
std::string PlayScript(std::string_view input);
inline constexpr int kGameFrames = 600;

}  // namespace fuzz
