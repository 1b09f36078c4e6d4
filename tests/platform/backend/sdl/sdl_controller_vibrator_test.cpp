// The desktop's vibrator on a virtual game controller that records its rumble: pulses at the
// pattern's offsets, the default vibration at once, and nothing at all without a controller.
#include "platform/backend/sdl/sdl_controller_vibrator.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

using namespace engine;

namespace {

struct Rumble {
  uint16_t low;
  uint16_t high;
};

class SdlControllerVibratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    vibrator = SdlControllerVibrator::Open(reason);
    if (!vibrator) GTEST_SKIP() << "no game controller support: " << reason;
  }
  void TearDown() override {
    if (pad >= 0) SDL_JoystickDetachVirtual(pad);
    vibrator.reset();
  }
  void Attach(bool canRumble) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &rumbles;
    if (canRumble)
      desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
        static_cast<std::vector<Rumble>*>(userdata)->push_back({low, high});
        return 0;
      };
    pad = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(pad, 0) << SDL_GetError();
  }
  void Detach() {
    SDL_JoystickDetachVirtual(pad);
    pad = -1;
  }
  // Rumbles that start a motor (SDL itself stops them with a zero rumble when their time is up).
  size_t Pulses() const {
    size_t n = 0;
    for (const Rumble& r : rumbles) n += r.low != 0 || r.high != 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<SdlControllerVibrator> vibrator;
  int pad = -1;
  std::vector<Rumble> rumbles;
};

TEST_F(SdlControllerVibratorTest, APatternRumblesEachOnStepAtItsOffset) {
  Attach(true);
  vibrator->PlayPattern({15, 30}, -1);
  EXPECT_EQ(Pulses(), 0u) << "the pattern begins with 15 ms off";
  SDL_Delay(25);
  vibrator->Pump();
  ASSERT_EQ(Pulses(), 1u);
  EXPECT_EQ(rumbles.back().low, SdlControllerVibrator::kPatternStrength.low);
  EXPECT_EQ(rumbles.back().high, SdlControllerVibrator::kPatternStrength.high);
  SDL_Delay(60);
  SDL_GameControllerUpdate();
  EXPECT_EQ(rumbles.back().low, 0) << "the 30 ms pulse is over";
  vibrator->Pump();
  EXPECT_EQ(Pulses(), 1u) << "played once";
}

TEST_F(SdlControllerVibratorTest, StepsOfALongerPatternFollowEachOther) {
  Attach(true);
  vibrator->PlayPattern({0, 10, 20, 10, -5, 0}, 0);  // a negative or empty step takes no time
  EXPECT_EQ(Pulses(), 1u) << "no wait before the first step";
  SDL_Delay(40);
  SDL_GameControllerUpdate();  // as the window's event pump does each frame: the first pulse ends
  vibrator->Pump();
  EXPECT_EQ(Pulses(), 2u);
  SDL_Delay(40);
  vibrator->Pump();
  EXPECT_EQ(Pulses(), 2u) << "a repeat index plays the pattern once";
}

TEST_F(SdlControllerVibratorTest, TheDefaultVibrationRumblesAtOnceAndHarder) {
  Attach(true);
  vibrator->PlayDefault();
  ASSERT_EQ(Pulses(), 1u);
  EXPECT_EQ(rumbles.back().low, SdlControllerVibrator::kDefaultStrength.low);
}

TEST_F(SdlControllerVibratorTest, NothingVibratesWithoutAControllerThatRumbles) {
  EXPECT_FALSE(vibrator->HasController());
  vibrator->PlayPattern({15, 30}, -1);
  vibrator->PlayDefault();
  Attach(false);
  EXPECT_FALSE(vibrator->HasController()) << "a controller without motors is no vibrator";
  vibrator->PlayDefault();
  EXPECT_TRUE(rumbles.empty());
}

TEST_F(SdlControllerVibratorTest, AControllerPluggedInLaterIsUsedAndAnUnpluggedOneDropped) {
  Attach(true);
  vibrator->PlayPattern({40, 30}, -1);
  Detach();
  SDL_Delay(50);
  vibrator->Pump();  // the pending pulse has no controller any more
  EXPECT_EQ(Pulses(), 0u);
  EXPECT_FALSE(vibrator->HasController());
  Attach(true);
  EXPECT_TRUE(vibrator->HasController());
  vibrator->PlayDefault();
  EXPECT_EQ(Pulses(), 1u);
}

}  // namespace
