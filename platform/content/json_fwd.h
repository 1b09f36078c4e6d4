#pragma once
// The engine's JSON document type, declared without the whole reader (for headers that only pass
// documents along). Include platform/content/json.h to read or build one.
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Objects keep their members in document order (some tables are read in that order).
using Json = nlohmann::ordered_json;

}  // namespace engine
