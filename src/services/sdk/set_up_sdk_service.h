#pragma once
// Start-up of one analytics SDK that needs one before its events can go out.

#include <functional>

namespace linkfall {

enum class SdkState {
    NotInit = 0,
    Initializing = 1,
    Initialized = 2,
    FailInit = 3,
};

class ISetUpSdkService {
public:
    virtual ~ISetUpSdkService() = default;
    /// Starts the SDK; `callback` hears on the main thread whether it can be used.
    virtual void Init(std::function<void(bool)> callback) = 0;
    virtual SdkState GetState() const = 0;
    virtual bool IsReady() const = 0;
};

}  // namespace linkfall
