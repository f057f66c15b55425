/*
 * Drives the game's behaviours from one host component, passing life-cycle calls and named events
 * to those found among its children and grandchildren. Awake settles which host is the instance,
 * fills the registry, waits for the consent gate if the scene has one, and only then builds the
 * receiver lists. Until that point the lists are empty and events reach nobody. Delayed events
 * queue on game time and leave at the end of Update by the same path as direct ones.
 */
#include "frame/event_controller.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "frame/camera_helper.h"
#include "frame/consent_gate.h"
#include "frame/module_controller.h"

namespace linkfall {

EventController* EventController::s_Instance = nullptr;
bool EventController::s_IsCheckInstance = false;
const EventParams EventController::PARAM_CACHE{};

void EventController::CallEvent(std::string_view gameEvent) {
    // Without a host the event is dropped, not kept for a later one.
    if (s_Instance != nullptr) s_Instance->HandleCallEvent(gameEvent, PARAM_CACHE);
}

void EventController::CallEvent(std::string_view gameEvent, const EventParams& param) {
    if (s_Instance != nullptr) s_Instance->HandleCallEvent(gameEvent, param);
}

void EventController::CallEventDelay(float timeDelay, std::string_view gameEvent) {
    // The true flag makes delivery pass the shared PARAM_CACHE, as the direct call without
    // parameters does.
    if (s_Instance != nullptr) s_Instance->Schedule(timeDelay, gameEvent, {}, true);
}

void EventController::CallEventDelay(float timeDelay, std::string_view gameEvent,
                                     EventParams param) {
    if (s_Instance != nullptr) s_Instance->Schedule(timeDelay, gameEvent, std::move(param), false);
}

void EventController::HandleCallEvent(std::string_view gameEvent, const EventParams& param) {
    // An empty name stands for a missing one: nobody could match it.
    if (gameEvent.empty()) return;
    // By index: a receiver may raise further events, which are delivered in full first.
    for (std::size_t i = 0; i < m_ListEventRecievers.size(); ++i) {
        IEventReciever* receiver = m_ListEventRecievers[i];
        // Activity is tested at delivery, so a receiver switched off stays listed but is skipped.
        if (receiver->IsActive()) receiver->OnEventReciever(gameEvent, param);
    }
}

void EventController::Awake() {
    if (!CheckSingleHost()) return;
    // The check may have settled on another host, which then does the initialising itself.
    if (s_Instance != this) return;

    FillPoolData();

    if (auto* gate = GetScene().FindObjectOfType<IConsentGate>()) {
        // Switched off before the gate starts, because the callback may run at once: in the other
        // order this line would undo its SetActive(true).
        GetNode().SetActive(false);
        engine::NodeHandle self = GetNode().Handle();
        engine::Scene* scene = &GetScene();
        // Resolve comes first in the test below so that m_Initialised is read only while the node
        // still exists; that flag turns a repeated callback into a no-op.
        gate->StartGetConsent([this, self, scene] {
            // The host may have gone while consent was asked for.
            if (scene->Resolve(self) == nullptr || s_Instance != this || m_Initialised) return;
            GetNode().SetActive(true);
            InitFromAwake();
        });
        return;
    }
    InitFromAwake();
}

// The scan runs once per round: the first Awake sets the flag, later ones return true at once, and
// Start clears it. With current host A and one newcomer B, A is taken off the list, its node is
// destroyed and B becomes the instance. Two newcomers give an error and leave the instance as it
// was.
bool EventController::CheckSingleHost() {
    if (s_IsCheckInstance) return true;
    s_IsCheckInstance = true;
    std::vector<EventController*> hosts;
    GetScene().FindObjectsOfType<EventController>(hosts);
    std::erase(hosts, s_Instance);
    if (hosts.size() > 1) {
        engine::Log::Error("More than 1 EventController on Scene");
        return false;
    }
    if (hosts.empty()) return true;
    if (s_Instance != nullptr) {
        s_Instance->GetScene().Destroy(s_Instance->GetNode());
    }
    s_Instance = hosts.front();
    return true;
}

void EventController::FillPoolData() {
    // The host registers before the others, so their AddPoolData can already look it up.
    PoolData::Add<EventController>(this);
    std::vector<IPoolData*> registrants;
    GetScene().FindObjectsOfType<IPoolData>(registrants);
    for (IPoolData* registrant : registrants) registrant->AddPoolData();
}

// Looks two levels down and takes at most one component per node; the host's own node is not
// searched. A behaviour inactive at this moment is left out, and switching it on later does not
// add it.
template <class I>
void EventController::GetEvents(std::vector<I*>& out) {
    out.clear();
    auto take = [&out](engine::Node& node) {
        I* found = node.GetComponent<I>();
        if (found != nullptr && found->IsActive()) out.push_back(found);
    };
    for (engine::Node* child : GetNode().Children()) {
        take(*child);
        for (engine::Node* grandchild : child->Children()) take(*grandchild);
    }
}

void EventController::InitFromAwake() {
    // All lists are filled before the first OnAwake, so an event raised from there reaches every
    // listed receiver that is active.
    GetEvents(m_ListEventRecievers);
    GetEvents(m_AwakeEvents);
    GetEvents(m_StartEvents);
    GetEvents(m_UpdateEvents);
    GetEvents(m_FixedUpdateEvents);
    GetEvents(m_PauseAppEvents);
    GetEvents(m_QuitAppEvents);
    GetEvents(m_LateUpdateEvents);
    m_Initialised = true;

    // The module root, when there is one, has set the filter from the stored logging
    // switch already; without it, a release run shows warnings and errors only.
    if (ModuleController::instance == nullptr) engine::Log::SetFilter(engine::LogType::Warning);
    // Set before the OnAwake calls, which may then read the camera sizes.
    CameraHelper::SetMainCam(engine::Camera::Main());
    engine::Time::SetTargetFrameRate(60);

    for (std::size_t i = 0; i < m_AwakeEvents.size(); ++i) {
        if (m_AwakeEvents[i]->IsActive()) m_AwakeEvents[i]->OnAwake();
    }
}

void EventController::Start() {
    // Cleared ahead of the guards, so the next host to wake scans the scene again whichever way
    // this call ends.
    s_IsCheckInstance = false;
    // m_Initialised keeps OnStart from running ahead of OnAwake.
    if (s_Instance != this || !m_Initialised) return;
    for (std::size_t i = 0; i < m_StartEvents.size(); ++i) {
        if (m_StartEvents[i]->IsActive()) m_StartEvents[i]->OnStart();
    }
}

void EventController::Update(float deltaTime) {
    if (s_Instance != this) return;
    for (std::size_t i = 0; i < m_UpdateEvents.size(); ++i) {
        if (m_UpdateEvents[i]->IsActive()) m_UpdateEvents[i]->OnUpdate(deltaTime);
    }
    // Runs after the updates, so an event scheduled with zero delay in OnUpdate still goes out in
    // this call.
    RunDueEvents();
}

void EventController::FixedUpdate(float fixedDeltaTime) {
    if (s_Instance != this) return;
    for (std::size_t i = 0; i < m_FixedUpdateEvents.size(); ++i) {
        if (m_FixedUpdateEvents[i]->IsActive())
            m_FixedUpdateEvents[i]->OnFixedUpdate(fixedDeltaTime);
    }
}

void EventController::LateUpdate(float deltaTime) {
    if (s_Instance != this) return;
    for (std::size_t i = 0; i < m_LateUpdateEvents.size(); ++i) {
        if (m_LateUpdateEvents[i]->IsActive()) m_LateUpdateEvents[i]->OnLateUpdate(deltaTime);
    }
}

void EventController::OnApplicationPause(bool pause) {
    if (s_Instance != this) return;
    for (std::size_t i = 0; i < m_PauseAppEvents.size(); ++i) {
        if (m_PauseAppEvents[i]->IsActive()) m_PauseAppEvents[i]->OnPauseApp(pause);
    }
}

void EventController::OnApplicationQuit() {
    if (s_Instance != this) return;
    for (std::size_t i = 0; i < m_QuitAppEvents.size(); ++i) {
        if (m_QuitAppEvents[i]->IsActive()) m_QuitAppEvents[i]->OnQuitApp();
    }
}

void EventController::OnDestroy() {
    // A replaced host that is destroyed late must not clear its successor.
    if (s_Instance == this) s_Instance = nullptr;
}

void EventController::Schedule(float timeDelay, std::string_view gameEvent, EventParams param,
                               bool useCache) {
    // A negative delay counts as zero: at game time 10, a delay of 2.5 is due at 12.5 and one of
    // -1 at 10.
    double due = engine::Time::GameTime() + std::max(0.0f, timeDelay);
    m_Delayed.push_back(DelayedEvent{due, std::string(gameEvent), std::move(param), useCache});
}

void EventController::RunDueEvents() {
    if (m_Delayed.empty()) return;
    double now = engine::Time::GameTime();
    // Take the due ones out first: delivering them may schedule more.
    m_DueScratch.clear();
    for (auto& delayed : m_Delayed) {
        if (delayed.dueTime <= now) m_DueScratch.push_back(std::move(delayed));
    }
    // Uses the same test and the same `now` as the loop above, so exactly the moved-out entries
    // go. At time 4, entries due at 3, 1 and 5 leave only the last one queued.
    std::erase_if(m_Delayed, [now](const DelayedEvent& d) { return d.dueTime <= now; });
    // Earliest first; the stable sort keeps events with equal due times in the order they were
    // scheduled.
    std::stable_sort(
        m_DueScratch.begin(), m_DueScratch.end(),
        [](const DelayedEvent& a, const DelayedEvent& b) { return a.dueTime < b.dueTime; });
    // Schedule appends to m_Delayed, not to this list, so the loop stays valid and newly scheduled
    // events wait for the next call.
    for (auto& delayed : m_DueScratch) {
        HandleCallEvent(delayed.gameEvent, delayed.useCache ? PARAM_CACHE : delayed.param);
    }
    m_DueScratch.clear();
}

}  // namespace linkfall
