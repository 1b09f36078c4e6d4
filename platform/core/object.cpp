/*
 * Hands out slot and generation pairs from one table; freed slots are reused, last freed first,
 * and the generation tells successive occupants apart.
 */
#include "platform/core/object.h"

#include <vector>

namespace engine {
namespace {

struct ObjectTable {
  std::vector<uint32_t> generations{0};  // slot 0 reserved
  std::vector<uint32_t> freeSlots;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  if (!t.freeSlots.empty()) {
    id_.slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    id_.slot = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(1);
  }
  id_.generation = t.generations[id_.slot];
}

Object::~Object() {
  ObjectTable& t = Table();
  // An object in slot 5 with generation 1 leaves 2 behind, so its id fails IsLive at once.
  ++t.generations[id_.slot];
  t.freeSlots.push_back(id_.slot);
}

bool Object::IsLive(ObjectId id) {
  const ObjectTable& t = Table();
  return id.slot != 0 && id.slot < t.generations.size() && t.generations[id.slot] == id.generation;
}

}  // namespace engine
