/*
 * Registers the settings component and its Mediation field with the engine.
 */
#include "ads/ad_sdk_settings.h"

#include "platform/core/type_registry.h"

ENGINE_COMPONENT(AdSdkSettings, "AdSdkSettings") { t.Field("Mediation", &AdSdkSettings::Mediation); }
