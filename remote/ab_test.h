#pragma once
// A persistent A/B assignment: one integer in the preference store under a caller-chosen name,
// 0 for group A and anything else for B. A new device is put in either group with even odds (the
// draw is seeded with the millisecond part of the local clock); a stored assignment is kept.
#include <memory>
#include <string>

#include "framework/attr_value.h"

class ABTest {
 public:
  void Init(const std::string& name);
  bool A() const { return Value() == 0; }
  bool B() const { return Value() != 0; }

 private:
  int Value() const { return m_attr ? m_attr->Value() : 0; }
  std::unique_ptr<IntAttrValue> m_attr;
};
