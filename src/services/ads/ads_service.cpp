/*
 * Defines the shared results that ad services hand to callbacks.
 */
#include "services/ads/ads_service.h"

namespace linkfall {

const AdsEventArgs AdsEventArgs::FAIL(false, "");
const AdsEventArgs AdsEventArgs::FAIL_NO_ID(false, "Empty ads ID");
const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED(false, "Ads not loaded");
// The two-argument constructor leaves isSkip true, so this success earns no reward.
const AdsEventArgs AdsEventArgs::DONE(true, "");
const AdsEventArgs AdsEventArgs::DONE_SKIP(true, "", true);
const AdsEventArgs AdsEventArgs::DONE_NO_SKIP(true, "", false);

}  // namespace linkfall
