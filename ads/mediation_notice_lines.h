#pragma once
// The engine-log line each mediation unit writes first for a notification of its kind: a fixed
// prefix, the unit id, and for failures the error code and message. Source-level notifications
// have a fixed line without a unit id. None for a notification the kind does not handle.
#include <optional>
#include <string>

#include "platform/ads/mediation_sdk.h"

std::optional<std::string> MediationNoticeLine(const engine::AdNotification& notification);
