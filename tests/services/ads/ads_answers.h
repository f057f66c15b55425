#pragma once
// Collects what load and show callbacks hear, by the name of the shared result it matches.

#include <string>
#include <vector>

#include "services/ads/ads_service.h"

namespace linkfall::testing {

/// "FAIL", "FAIL_NO_ID", "FAIL_NOT_LOADED", "DONE" (also DONE_SKIP: the same fields),
/// "DONE_NO_SKIP" or "other".
inline std::string NameOf(const AdsEventArgs& args) {
    auto same = [&](const AdsEventArgs& shared) {
        return args.isSuccess == shared.isSuccess && args.isSkip == shared.isSkip &&
               args.message == shared.message;
    };
    if (same(AdsEventArgs::FAIL)) return "FAIL";
    if (same(AdsEventArgs::FAIL_NO_ID)) return "FAIL_NO_ID";
    if (same(AdsEventArgs::FAIL_NOT_LOADED)) return "FAIL_NOT_LOADED";
    if (same(AdsEventArgs::DONE)) return "DONE";
    if (same(AdsEventArgs::DONE_NO_SKIP)) return "DONE_NO_SKIP";
    return "other";
}

struct AdsAnswers {
    std::vector<std::string> got;

    AdsCallback Callback() {
        return [this](const AdsEventArgs& args) { got.push_back(NameOf(args)); };
    }
};

}  // namespace linkfall::testing
