#pragma once
// The game's event classes. They belong to the game's module, which a manager's Init does not
// register, and nothing sends their names: they are here for a module that chooses to register them.
#include "framework/event.h"

class StartGameSoloEvent : public AEvent<> {
 public:
  void Run() override {}
};

class StartGameVersusEvent : public AEvent<> {
 public:
  void Run() override {}
};

class GotoShopEvent : public AEvent<> {
 public:
  void Run() override {}
};

// Opens the app's details page in the app store (StoreSettings).
class RateEvent : public AEvent<> {
 public:
  void Run() override;
};

class ShowRankEvent : public AEvent<> {
 public:
  void Run() override {}
};
