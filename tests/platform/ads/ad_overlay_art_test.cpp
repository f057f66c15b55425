/*
 * Checks that each overlay picture comes out the same when it is first painted late, as an ad
 * appears, as when it is painted at once.
 */
#include "platform/ads/ad_overlay_art.h"

#include <gtest/gtest.h>

#include "support/lazy_art.h"

namespace platform {
namespace {

TEST(AdOverlayArt, PicturesPaintedWhenAnAdFirstShowsAreThoseOfStartUp) {
    const struct {
        // Names the picture in a failure message.
        const char* name;
        // A plain function pointer, so CardHalf, which takes an argument, is wrapped in lambdas
        // without captures; these convert to the pointer.
        engine::Sprite (*make)();
    } pictures[] = {{"card top", [] { return AdOverlayArt::CardHalf(true); }},
                    {"card bottom", [] { return AdOverlayArt::CardHalf(false); }},
                    {"picture", AdOverlayArt::Picture},
                    {"close", AdOverlayArt::CloseButton},
                    {"pill", AdOverlayArt::Pill},
                    {"icon", AdOverlayArt::AppIcon},
                    {"badge", AdOverlayArt::Badge},
                    {"track", AdOverlayArt::Track},
                    {"track fill", AdOverlayArt::TrackFill}};
    for (const auto& picture : pictures) {
        linkfall::testing::ExpectPaintedLaterAsAtOnce(picture.make, picture.name);
    }
}

}  // namespace
}  // namespace platform
