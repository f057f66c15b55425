/*
 * Replaces the Facebook, Firebase and Adjust SDKs and the start-up service with in-memory versions
 * that a test can steer and inspect. Events are appended to public vectors in call order, while
 * readiness and the dependency status are plain fields for the test to set. The callbacks that get
 * answered run inside the call itself, and nothing is locked, so a fake belongs to one thread at a
 * time.
 */
#pragma once
// Analytics SDKs that write down every call, ready or not as the test says.

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sdks.h"
#include "services/sdk/set_up_sdk_service.h"

namespace linkfall::testing {

class RecordingFacebookSdk final : public platform::IFacebookSdk {
public:
    struct Event {
        std::string name;
        double valueToSum;
        platform::SdkParams params;
    };
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        // Set before `done` runs, so a callback that asks IsInitialized already gets true.
        initialized = true;
        if (done) done();
    }
    void ActivateApp() override {}
    std::string SdkVersion() const override { return "test"; }
    std::string AppId() const override { return ""; }
    // Purchases, like ActivateApp, leave no trace in `events`, so a test cannot check them here.
    void LogPurchase(double, const std::string&) override {}
    void LogAppEvent(const std::string& name, double valueToSum,
                     const platform::SdkParams& params) override {
        events.push_back({name, valueToSum, params});
        // Called after the event is stored, so the hook can already find it at the end of
        // `events`.
        if (onEvent) onEvent();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) names.push_back(event.name);
        return names;
    }

    bool initialized = true;
    std::vector<Event> events;
    std::function<void()> onEvent;
};

class RecordingFirebaseSdk final : public platform::IFirebaseSdk {
public:
    struct Event {
        std::string name;
        std::vector<platform::FirebaseParam> params;
    };
    void CheckAndFixDependencies(std::function<void(std::string)> done) override {
        // Answers at once with whatever `status` holds, so a test picks the outcome by setting
        // that field before the check is made.
        if (done) done(status);
    }
    void LogEvent(const std::string& name,
                  const std::vector<platform::FirebaseParam>& params) override {
        events.push_back({name, params});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        // Stored as one string, such as "Level=3". Setting a name again adds a second entry and
        // does not replace the first.
        properties.push_back(name + "=" + value);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) names.push_back(event.name);
        return names;
    }

    std::string status = "available";
    std::vector<Event> events;
    std::vector<std::string> properties;
};

class RecordingAdjustSdk final : public platform::IAdjustSdk {
public:
    void Start(const platform::AdjustConfig& config) override { starts.push_back(config); }
    void TrackEvent(const platform::AdjustEvent& event) override { events.push_back(event); }
    std::string SdkVersion() const override { return "5.0-test"; }

    std::vector<platform::AdjustConfig> starts;
    std::vector<platform::AdjustEvent> events;
};

/// A start-up module in whatever state the test puts it.
class FakeSetUpSdk final : public ISetUpSdkService {
public:
    // The callback is dropped and the state stays as it is, so code waiting for an answer from
    // Init hears nothing; only the test moves `state`.
    void Init(std::function<void(bool)>) override {}
    SdkState GetState() const override { return state; }
    bool IsReady() const override { return state == SdkState::Initialized; }
    // Starts out not ready: IsReady is false until a test sets Initialized.
    SdkState state = SdkState::Initializing;
};

}  // namespace linkfall::testing
