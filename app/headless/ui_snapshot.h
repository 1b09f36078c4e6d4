#pragma once
// The `ui` member of a headless snapshot: the persistent screens shown, the live pop-ups, the
// text of every label and the state of every button on screen (switched on and not shrunk to
// nothing), and the time scale.
#include "platform/content/json_fwd.h"

namespace headless {

engine::Json UiSnapshot();

}  // namespace headless
