/*
 * Answers from the stored settings alone: CheckConsent calls back before it returns, with true
 * once the key exists, whatever its value.
 */
#include "services/consent/consent_mock.h"

namespace linkfall {

void ConsentMock::CheckConsent(std::function<void(bool)> callback) {
    if (callback) callback(IsHaveConsent());
}

bool ConsentMock::IsHaveConsent() {
    return m_Data().HasKey(kAcceptConsentKey);
}

void ConsentMock::SetAcceptConsent() {
    IDataService& data = m_Data();
    data.SetInt(kAcceptConsentKey, 1);
    data.Save();
}

}  // namespace linkfall
