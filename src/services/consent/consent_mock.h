#pragma once
// The consent service of a build without an ad SDK: it asks the player unless consent is stored.

#include <functional>

#include "frame/data_service.h"
#include "services/consent/consent_service.h"

namespace linkfall {

class ConsentMock final : public IConsentService {
public:
    /// `data` gives the plain stored settings each time they are used.
    explicit ConsentMock(std::function<IDataService&()> data) : m_Data(std::move(data)) {}

    void CheckConsent(std::function<void(bool)> callback) override;
    bool IsHaveConsent() override;
    void SetAcceptConsent() override;

private:
    std::function<IDataService&()> m_Data;
};

}  // namespace linkfall
