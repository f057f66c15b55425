/*
 * Compares yyyymmdd dates as plain ints to settle which tests are concluded and whether the
 * current one still applies.
 */
#include "services/abtest/test_date.h"

namespace linkfall {

const ABOverrideDates& BuiltInOverrideDates() {
    static const ABOverrideDates dates = {
        {20220804, nullptr}, {20220925, nullptr}, {20221109, nullptr}, {20221210, nullptr}};
    return dates;
}

bool TestDate::IsOverrideResult(const ABOverrideDates& overrides, int& overrideDate) const {
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) {
        // Override dates before the test's own cannot conclude it.
        if (it->first < date) continue;
        if (!it->second || !it->second(date, version)) {
            overrideDate = it->first;
            return true;
        }
    }
    overrideDate = -1;
    return false;
}

bool TestDate::IsApplyResult(const TestDate& curTest, int overrideDate) const {
    if (overrideDate >= 0) return date <= overrideDate;
    // Strict, so the current test's own result stays out unless an override date covers it.
    return date < curTest.date;
}

bool TestDate::IsApplyUpdate(int overrideDate) const {
    return overrideDate < 0 || date >= overrideDate;
}

}  // namespace linkfall
