#include "remote/ab_test.h"

#include "platform/core/random.h"
#include "platform/core/wall_clock.h"

void ABTest::Init(const std::string& name) {
  const auto milliseconds = engine::WallClock::Now().time_since_epoch() % std::chrono::seconds(1);
  engine::RandomGenerator random(static_cast<uint32_t>(milliseconds.count()));
  const double draw = random.NextU32() / 4294967296.0;  // [0, 1)
  // The draw is the default of a new attribute; a stored value wins when it loads.
  m_attr = std::make_unique<IntAttrValue>(name, draw < 0.5 ? 0 : 1);
  m_attr->Init();
}
