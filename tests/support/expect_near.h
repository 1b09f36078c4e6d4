#pragma once
// Vectors compared component by component within a tolerance.
#include <gtest/gtest.h>

#include "platform/math/vector.h"

namespace enginetest {

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace enginetest
