#pragma once
// Analytics remote values in the running engine, as a fetch that answers at once would bring them.
#include <map>
#include <string>

namespace gametest {

// Installs services whose fetch answers these values, and starts the analytics SDK on them.
void UseRemoteValues(const std::map<std::string, std::string>& values);

}  // namespace gametest
