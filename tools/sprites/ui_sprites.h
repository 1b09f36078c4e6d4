// The interface's art: rounded buttons, icons, the coin, gauges, the countdown ring, panels, a
// title ribbon and celebration stars, packed into one atlas in `folder` of the content, with a
// sprite description for each (its region, and its borders when it is nine-sliced).
#pragma once

#include <string>

void UiSprites(const std::string& contentDir, const std::string& folder);
