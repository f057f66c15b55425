#pragma once
// The behaviour host. The engine calls only this behaviour; it collects the hosted
// behaviours on its children and grandchildren once, gives them their creation,
// first-frame, per-frame, pause and quit calls, and delivers every named event.
// The collection order is the order of every call and of event delivery.

#include <string>
#include <string_view>
#include <vector>

#include "frame/base_behaviour.h"
#include "frame/event_params.h"
#include "frame/life_cycle.h"

namespace linkfall {

class EventController : public _BaseBehaviour {
public:
    /// The host that serves the static event calls (null when there is none).
    static EventController* s_Instance;
    /// Set once the single-host check of the current scene load has been made.
    static bool s_IsCheckInstance;
    /// The one shared empty parameter list, passed with every event raised without
    /// parameters. It exists before anything can raise an event.
    static const EventParams PARAM_CACHE;

    /// Delivers an event with no parameters. Does nothing when no host exists.
    static void CallEvent(std::string_view gameEvent);
    /// Delivers an event with the caller's parameters.
    static void CallEvent(std::string_view gameEvent, const EventParams& param);
    /// Delivers the event after `timeDelay` seconds of game time (the scaled clock).
    static void CallEventDelay(float timeDelay, std::string_view gameEvent);
    static void CallEventDelay(float timeDelay, std::string_view gameEvent, EventParams param);

    /// Whether the arrays have been collected and the creation calls given.
    bool IsInitialised() const { return m_Initialised; }

    const std::vector<IEventReciever*>& Receivers() const { return m_ListEventRecievers; }
    const std::vector<IBaseAwake*>& AwakeEvents() const { return m_AwakeEvents; }
    const std::vector<IBaseStart*>& StartEvents() const { return m_StartEvents; }
    const std::vector<IBaseUpdate*>& UpdateEvents() const { return m_UpdateEvents; }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;
    void LateUpdate(float deltaTime) override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct DelayedEvent {
        double dueTime = 0.0;  // game-clock seconds
        std::string gameEvent;
        EventParams param;
        bool useCache = true;
    };

    bool CheckSingleHost();
    void FillPoolData();
    void InitFromAwake();
    template <class I>
    void GetEvents(std::vector<I*>& out);
    void HandleCallEvent(std::string_view gameEvent, const EventParams& param);
    void Schedule(float timeDelay, std::string_view gameEvent, EventParams param, bool useCache);
    void RunDueEvents();

    std::vector<IEventReciever*> m_ListEventRecievers;
    std::vector<IBaseAwake*> m_AwakeEvents;
    std::vector<IBaseStart*> m_StartEvents;
    std::vector<IBaseUpdate*> m_UpdateEvents;
    std::vector<IBaseFixedUpdate*> m_FixedUpdateEvents;
    std::vector<IBasePauseApp*> m_PauseAppEvents;
    std::vector<IBaseQuitApp*> m_QuitAppEvents;
    std::vector<IBaseLateUpdate*> m_LateUpdateEvents;
    std::vector<DelayedEvent> m_Delayed;
    std::vector<DelayedEvent> m_DueScratch;
    bool m_Initialised = false;
};

}  // namespace linkfall
