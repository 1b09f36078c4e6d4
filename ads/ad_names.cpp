/*
 * Turns ad enum values into text through the engine's enum information, falling back to the number
 * for an unnamed value.
 */
#include "ads/ad_names.h"

namespace {

template <class E>
std::string EnumName(E value) {
  const std::string* name = engine::EnumTraits<E>::Info().NameOf(static_cast<int>(value));
  return name ? *name : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string NameOf(AdPlacement placement) { return EnumName(placement); }
std::string NameOf(Advertiser advertiser) { return EnumName(advertiser); }
