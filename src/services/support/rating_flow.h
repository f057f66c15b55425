#pragma once
// The store's rating flow: the in-app review when the store can show it, the store page in
// the browser when it cannot. The review service may answer on a thread of its own; every
// answer is handed to the main thread before it is acted on.

#include <functional>
#include <memory>
#include <string>

#include "platform/device/device_services.h"

namespace linkfall {

/// Opens an address; false when nothing could be opened.
using OpenUrlAction = std::function<bool(const std::string& url)>;

/// Asks `review` for a review flow and shows it; when either step answers with an error (or
/// with no handle), logs it and opens `storePageUrl` instead. The flow owns the client until
/// its last answer. A client that answers a step twice is heard once.
void RunRatingFlow(std::unique_ptr<platform::IStoreReview> review, std::string storePageUrl,
                   OpenUrlAction openUrl);

/// The start-up request for a review-flow handle: an error is logged, a handle goes to `keep`
/// on the main thread. `review` must outlive its answer.
void RequestReviewInfo(platform::IStoreReview& review,
                       std::function<void(platform::IStoreReview::Handle)> keep);

}  // namespace linkfall
