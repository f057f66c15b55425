/*
 * Turns the frame's touches into enter, exit, down, up, click and drag calls on nodes. RunStage
 * reads the touches the input stage left, so it has to run after that stage. Each finger holds a
 * pointer slot from Began to release, which remembers the pressed nodes and the hovered chain.
 * Handlers may destroy nodes or whole scenes, so slots keep NodeRefs and resolve them again at
 * each use.
 */
#include "engine/input/pointer_events.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"

namespace engine {
namespace {

// Shared by every EventSystem. Turning it off takes effect at the next RunStage, which lets go of
// held pointers without a click.
bool s_Enabled = true;

// Calls every active handler of interface I on the node. Indices are re-read on each step
// because a handler may add components to its own node.
template <class I, class... Params>
void Execute(Node* node, void (I::*method)(Params...), const PointerEventData& data) {
    // Callers pass on lookup results unchecked, so a missing handler ends here.
    if (node == nullptr) return;
    for (std::size_t i = 0; i < node->Components().size(); ++i) {
        Component* component = node->Components()[i].get();
        auto* handler = dynamic_cast<I*>(component);
        // Activity is checked just before each call, so a handler that an earlier one switched off
        // is skipped.
        if (handler != nullptr && component->IsActiveAndEnabled()) (handler->*method)(data);
    }
}

bool HasTouch(std::span<const Touch> touches, int fingerId) {
    return std::any_of(touches.begin(), touches.end(),
                       [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

}  // namespace

// Stores the scene's serial and the node's handle instead of a pointer, which could dangle by the
// next frame.
EventSystem::NodeRef EventSystem::NodeRef::Of(const Node* node) {
    if (node == nullptr) return {};
    return {node->GetScene().Serial(), node->Handle()};
}

Node* EventSystem::NodeRef::Get() const {
    // Serial 0 marks an empty reference.
    if (scene == 0) return nullptr;
    Scene* owner = Scene::FromSerial(scene);
    if (owner == nullptr) return nullptr;
    Node* node = owner->Resolve(handle);
    // A node already being destroyed counts as gone and gets no more events.
    return node != nullptr && !node->IsDestroying() ? node : nullptr;
}

EventSystem::EventSystem() {
    m_Chain.reserve(32);
    for (Pointer& pointer : m_Pointers) pointer.hovered.reserve(32);
}

void EventSystem::SetEnabled(bool enabled) {
    s_Enabled = enabled;
}

bool EventSystem::IsEnabled() {
    return s_Enabled;
}

// Interface graphics win over world colliders whatever the colliders' depth. The world position is
// filled in for both kinds of hit; without a main camera only the interface can be hit.
PointerHit EventSystem::HitTest(Vector2 screenPosition, unsigned worldLayerMask) {
    PointerHit hit;
    const Vector2 screenSize = Screen::Size();
    const Camera* camera = Camera::Main();
    if (camera != nullptr)
        hit.worldPosition = camera->ScreenToWorldPoint(screenPosition, screenSize);
    if (Graphic* graphic = Canvas::RaycastAll(screenPosition, screenSize)) {
        hit.node = &graphic->GetNode();
        hit.graphic = graphic;
        return hit;
    }
    if (camera == nullptr) return hit;
    Vector2 world{hit.worldPosition.x, hit.worldPosition.y};
    if (Collider2D* collider = Physics2D::OverlapPoint(world, worldLayerMask)) {
        hit.node = &collider->GetNode();
        hit.collider = collider;
    }
    return hit;
}

// Reports the hit test of the last stage rather than making a new one. A finger without a slot
// gives false.
bool EventSystem::IsPointerOverUI(int fingerId) const {
    for (const Pointer& pointer : m_Pointers) {
        if (pointer.active && pointer.fingerId == fingerId) return pointer.overUI;
    }
    return false;
}

EventSystem::Pointer* EventSystem::FindPointer(int fingerId) {
    for (Pointer& pointer : m_Pointers) {
        if (pointer.active && pointer.fingerId == fingerId) return &pointer;
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::StartPointer(int fingerId) {
    for (Pointer& pointer : m_Pointers) {
        if (pointer.active) continue;
        pointer.active = true;
        pointer.fingerId = fingerId;
        // Clears the targets of the slot's last finger, so that its nodes cannot receive this
        // finger's events.
        pointer.pressHit = pointer.pressNode = pointer.clickNode = pointer.dragNode = {};
        pointer.dragging = false;
        pointer.overUI = false;
        pointer.hovered.clear();
        return &pointer;
    }
    // With every slot taken the finger gets none, and RunStage skips it until a new Began finds
    // one free.
    return nullptr;
}

void EventSystem::FillPressed(const Pointer& pointer, PointerEventData& data) {
    data.pressPosition = pointer.pressPosition;
    data.dragging = pointer.dragging;
    Node* press = pointer.pressNode.Get();
    // Falls back to the click node when nothing took the press or that node is gone.
    data.pointerPress = press != nullptr ? press : pointer.clickNode.Get();
}

void EventSystem::RunStage() {
    if (!s_Enabled) {
        // Repeats on each disabled frame, but does nothing once the slots are free.
        ReleaseAll();
        return;
    }
    std::span<const Touch> touches = Input::Touches();

    // A finger that vanished without an end (input was reset) lets go without a click.
    for (Pointer& pointer : m_Pointers) {
        if (!pointer.active || HasTouch(touches, pointer.fingerId)) continue;
        PointerEventData data;
        data.fingerId = pointer.fingerId;
        data.position = pointer.lastPosition;
        Release(pointer, data, false);
    }

    for (const Touch& touch : touches) {
        Pointer* pointer = FindPointer(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            // The finger still holds a slot, so its old press is closed without a click before a
            // new one starts.
            if (pointer != nullptr) {
                PointerEventData stale;
                stale.fingerId = pointer->fingerId;
                stale.position = pointer->lastPosition;
                Release(*pointer, stale, false);
            }
            pointer = StartPointer(touch.fingerId);
            // StartPointer leaves this field alone; it has to be set before FillPressed copies it
            // into the event.
            if (pointer != nullptr) pointer->pressPosition = touch.position;
        }
        if (pointer == nullptr) continue;

        PointerEventData data;
        data.fingerId = touch.fingerId;
        data.position = touch.position;
        data.delta = touch.deltaPosition;
        data.hit = HitTest(touch.position, worldLayerMask);
        // Kept for releases that have no touch to take a position from.
        pointer->lastPosition = touch.position;
        pointer->overUI = data.hit.IsUI();
        FillPressed(*pointer, data);

        switch (touch.phase) {
            case TouchPhase::Began:
                // Hover goes first, so a node hears enter before down.
                UpdateHover(*pointer, data, data.hit.node);
                Press(*pointer, data);
                break;
            case TouchPhase::Moved:
                UpdateHover(*pointer, data, data.hit.node);
                Drag(*pointer, data);
                break;
            case TouchPhase::Stationary:
                // Objects can move under a still finger (a board refilling).
                UpdateHover(*pointer, data, data.hit.node);
                break;
            case TouchPhase::Ended:
                Release(*pointer, data, true);
                break;
            case TouchPhase::Canceled:
                Release(*pointer, data, false);
                break;
        }
    }
}

void EventSystem::Press(Pointer& pointer, PointerEventData& data) {
    Node* hit = data.hit.node;
    Node* press = FindHandler<IPointerDownHandler>(hit);
    // The three handlers are looked up separately and can be different nodes. They are stored
    // before OnPointerDown runs, since that call may destroy them.
    pointer.pressHit = NodeRef::Of(hit);
    pointer.pressNode = NodeRef::Of(press);
    pointer.clickNode = NodeRef::Of(FindHandler<IPointerClickHandler>(hit));
    pointer.dragNode = NodeRef::Of(FindHandler<IDragHandler>(hit));
    // Filled again because the call in RunStage saw a new slot whose press nodes were still empty.
    FillPressed(pointer, data);
    Execute(press, &IPointerDownHandler::OnPointerDown, data);
}

void EventSystem::Drag(Pointer& pointer, PointerEventData& data) {
    Node* dragNode = pointer.dragNode.Get();
    if (dragNode == nullptr) return;
    if (!pointer.dragging) {
        // The threshold applies only until the drag starts. One active drag handler on the node
        // that opts out lowers it to zero for all of them.
        float threshold = dragThreshold;
        for (const auto& component : dragNode->Components()) {
            auto* handler = dynamic_cast<IDragHandler*>(component.get());
            if (handler != nullptr && component->IsActiveAndEnabled() &&
                !handler->UseDragThreshold()) {
                threshold = 0.0f;
            }
        }
        // Measured from the press position, not from the last frame, so slow movement adds up.
        // With a threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if ((data.position - pointer.pressPosition).Length() < threshold) return;
        pointer.dragging = true;
        data.dragging = true;
        Execute(dragNode, &IBeginDragHandler::OnBeginDrag, data);
    }
    // Also reached in the frame the drag begins, so OnBeginDrag is followed at once by the first
    // OnDrag.
    Execute(dragNode, &IDragHandler::OnDrag, data);
}

// Handlers hear up, then click, then end of drag, then the hover exits. The slot stays active
// until all of them have run.
void EventSystem::Release(Pointer& pointer, PointerEventData& data, bool allowClick) {
    FillPressed(pointer, data);
    // Looked up from the node hit at the press, so the pressed object hears the up even when the
    // finger lifts elsewhere.
    if (Node* pressHit = pointer.pressHit.Get()) {
        Execute(FindHandler<IPointerUpHandler>(pressHit), &IPointerUpHandler::OnPointerUp, data);
    }
    if (allowClick) {
        Node* click = pointer.clickNode.Get();
        // A click needs the node under the finger now to lead to the same click handler as at the
        // press; sliding off and back still clicks.
        if (click != nullptr && FindHandler<IPointerClickHandler>(data.hit.node) == click) {
            Execute(click, &IPointerClickHandler::OnPointerClick, data);
        }
    }
    if (pointer.dragging) {
        if (Node* drag = pointer.dragNode.Get()) {
            Execute(drag, &IEndDragHandler::OnEndDrag, data);
        }
    }
    // A null target gives an empty chain, so every hovered node gets its exit.
    UpdateHover(pointer, data, nullptr);
    pointer.active = false;
    pointer.dragging = false;
    pointer.overUI = false;
}

// Compares the target and its ancestors with the chain of the last call. Moving from Icon in
// Button in Panel to Label in Panel sends exit to Icon and Button, then enter to Label, while
// Panel hears nothing. The chain buffer is shared by all pointers and holds only during the call.
void EventSystem::UpdateHover(Pointer& pointer, PointerEventData& data, Node* target) {
    m_Chain.clear();
    for (Node* up = target; up != nullptr; up = up->Parent()) m_Chain.push_back(NodeRef::Of(up));

    for (const NodeRef& old : pointer.hovered) {
        if (std::find(m_Chain.begin(), m_Chain.end(), old) != m_Chain.end()) continue;
        // A node destroyed while hovered no longer resolves and gets no exit.
        if (Node* node = old.Get()) {
            data.pointerEnter = node;
            Execute(node, &IPointerExitHandler::OnPointerExit, data);
        }
    }
    for (const NodeRef& now : m_Chain) {
        if (std::find(pointer.hovered.begin(), pointer.hovered.end(), now) !=
            pointer.hovered.end()) {
            continue;
        }
        // Resolved again because an exit handler above may have destroyed it.
        if (Node* node = now.Get()) {
            data.pointerEnter = node;
            Execute(node, &IPointerEnterHandler::OnPointerEnter, data);
        }
    }
    // Copied rather than swapped, so both lists keep their own storage.
    pointer.hovered.assign(m_Chain.begin(), m_Chain.end());
    // The field means something only during enter and exit calls; later handlers given the same
    // data see null.
    data.pointerEnter = nullptr;
}

void EventSystem::ReleaseAll() {
    for (Pointer& pointer : m_Pointers) {
        if (!pointer.active) continue;
        PointerEventData data;
        data.fingerId = pointer.fingerId;
        data.position = pointer.lastPosition;
        // Held objects still get their up, end of drag and exits, so none stays stuck as pressed.
        Release(pointer, data, false);
    }
}

}  // namespace engine
