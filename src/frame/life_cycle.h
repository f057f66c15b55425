#pragma once
// The small interfaces through which a hosted behaviour opts into the host's calls.
// All but IPoolData extend IBaseEvent, whose IsActive() is asked before every call.

#include <string_view>

#include "frame/event_params.h"

namespace linkfall {

class IBaseEvent {
public:
    virtual ~IBaseEvent() = default;
    /// False skips the call.
    virtual bool IsActive() const = 0;
};

class IEventReciever : public virtual IBaseEvent {
public:
    /// Every named event; `param` must not be kept (it may be the shared empty list).
    virtual void OnEventReciever(std::string_view gameEvent, const EventParams& param) = 0;
};

class IBaseAwake : public virtual IBaseEvent {
public:
    /// Once, at host initialisation.
    virtual void OnAwake() = 0;
};

class IBaseStart : public virtual IBaseEvent {
public:
    /// Once, on the host's first frame.
    virtual void OnStart() = 0;
};

class IBaseUpdate : public virtual IBaseEvent {
public:
    /// Every frame, with the frame time in seconds.
    virtual void OnUpdate(float deltaTime) = 0;
};

class IBaseFixedUpdate : public virtual IBaseEvent {
public:
    /// Every fixed step, with its length in seconds.
    virtual void OnFixedUpdate(float fixedDeltaTime) = 0;
};

class IBaseLateUpdate : public virtual IBaseEvent {
public:
    /// Every frame, after all per-frame updates.
    virtual void OnLateUpdate(float deltaTime) = 0;
};

class IBasePauseApp : public virtual IBaseEvent {
public:
    /// The application was paused (true) or resumed (false).
    virtual void OnPauseApp(bool pause) = 0;
};

class IBaseQuitApp : public virtual IBaseEvent {
public:
    /// The application quits.
    virtual void OnQuitApp() = 0;
};

/// Lets a behaviour register itself in the type registry when the host starts.
class IPoolData {
public:
    virtual ~IPoolData() = default;
    virtual void AddPoolData() = 0;
};

}  // namespace linkfall
