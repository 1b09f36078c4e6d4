#pragma once
// Reading a clip from JSON, shared by clip files and clips written inside controller files.
// Platform sources only (it brings in the JSON library).
#include <memory>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/render/json_values.h"

namespace engine {

// The clip described by `obj` (the members of an "animation/1" file, without "format");
// nullptr after recording the problem in `reader`. `where` prefixes member names in errors.
std::shared_ptr<AnimationClip> ReadClip(JsonReader& reader, const JsonReader::Json& obj, const std::string& where);

}  // namespace engine
