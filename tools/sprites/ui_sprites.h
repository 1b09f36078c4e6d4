// The interface's art: rounded buttons, icons, the coin, gauges, the countdown ring, panels, a
// title ribbon and celebration stars, written to one folder with the sprite descriptions of the
// nine-sliced ones.
#pragma once

#include <string>

void UiSprites(const std::string& dir);
