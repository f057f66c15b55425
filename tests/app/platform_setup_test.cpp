/*
 * Checks that a DesktopPlatform installs the HTTP getter just when the run's facts allow the
 * network, and that destroying it leaves none installed, so neither pass affects the next.
 */
#include "app/platform_setup.h"

#include <gtest/gtest.h>

#include "platform/net/http_get.h"

namespace linkfall {
namespace {

TEST(DesktopPlatform, InstallsAnHttpClientOnlyForARunAllowedOnTheNetwork) {
    for (const bool allowNetwork : {false, true}) {
        SCOPED_TRACE(allowNetwork);
        PlatformRunFacts facts;
        facts.allowNetwork = allowNetwork;
        {
            const DesktopPlatform desktop(Settings{}, facts);
            EXPECT_EQ(platform::InstalledHttpGet() != nullptr, allowNetwork);
        }
        EXPECT_EQ(platform::InstalledHttpGet(), nullptr);
    }
}

}  // namespace
}  // namespace linkfall
