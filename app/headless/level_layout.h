#pragma once
// A level as it stands before the first touch, seen from above: entities that overlap, start
// markers off the ground or inside something, coins lying under a vehicle (they are credited
// before anyone drives), and coins and bays that no car can reach.
#include <string>
#include <vector>

namespace Vandrel::Game {
class Level;
}

namespace levelcheck {

// One line per fault, naming the entities by their ids; empty when the layout is sound.
std::vector<std::string> LayoutFaults(const Vandrel::Game::Level& level);

}  // namespace levelcheck
