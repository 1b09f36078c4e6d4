// Only https addresses reach the device's opener; anything else is refused before it.
#include "platform/device/address_opener.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

using namespace engine;

namespace {

TEST(AddressOpenerTest, OnlyHttpsAddressesReachTheDevice) {
  Engine engine;
  std::vector<std::string> opened;
  // The comma expression records the address and then reports success, so a false from Open means
  // the address was refused before the handler ran.
  AddressOpener::Current().SetHandler([&](const std::string& a) { return opened.push_back(a), true; });
  struct Case {
    const char* address;
    bool opens;
  };
  // The refused https cases sit on the edges: an upper-case scheme, a missing host with or without
  // a path, and a space or line break inside or before the address.
  const Case cases[] = {
      {"https://store.example/apps?id=a.b", true},
      {"https://store.example", true},
      {"http://store.example/apps", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"HTTPS://store.example", false},
      {"https://", false},
      {"https:///path", false},
      {"https://store.example/a b", false},
      {"https://store.example/\n--help", false},
      {" https://store.example", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Cleared for each case, so the size below is 0 or 1 for this address alone.
    opened.clear();
    EXPECT_EQ(AddressOpener::Current().Open(c.address), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
}

// Open fails in two ways here: first with no handler set on a new engine, then with a handler
// whose own false comes back as the result.
TEST(AddressOpenerTest, WithoutAWayToOpenAddressesNothingOpens) {
  Engine engine;
  EXPECT_FALSE(AddressOpener::Current().Open("https://store.example"));
  AddressOpener::Current().SetHandler([](const std::string&) { return false; });
  EXPECT_FALSE(AddressOpener::Current().Open("https://store.example")) << "the device could not";
}

}  // namespace
