/*
 * Binds a unit to its id and to its provider, which it does not own.
 */
#include "ads/ad_unit.h"

void AdUnit::Init(const std::string& unitId, ::AdProvider& provider) {
  UnitId = unitId;
  AdProvider = &provider;
}
