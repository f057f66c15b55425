/*
 * Checks the loading of shared libraries with one that a glibc system has, libm.so.6, and one that
 * does not exist: Bind fills a typed function pointer on success, and on failure returns false and
 * leaves the reason in Error().
 */
#include "platform/shared_library.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SharedLibrary, OpensByItsNameAndBindsOnlySymbolsItHas) {
    SharedLibrary maths("libm.so.6");
    ASSERT_TRUE(maths.IsOpen()) << maths.Error();
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(maths.Bind(cosine, "cos"));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    int (*missing)() = nullptr;
    EXPECT_FALSE(maths.Bind(missing, "linkfall_no_such_function"));
    // A failed Bind leaves the pointer null, so no stray address can be called.
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(maths.Error().find("linkfall_no_such_function"), std::string::npos) << maths.Error();
}

TEST(SharedLibrary, AMissingLibraryBindsNothingAndSaysWhy) {
    SharedLibrary absent("liblinkfall-absent.so.9");
    EXPECT_FALSE(absent.IsOpen());
    EXPECT_NE(absent.Error().find("liblinkfall-absent.so.9"), std::string::npos) << absent.Error();
    void (*function)() = nullptr;
    EXPECT_FALSE(absent.Bind(function, "anything"));
    EXPECT_EQ(function, nullptr);
}

}  // namespace
}  // namespace platform
