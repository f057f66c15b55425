#pragma once
// Pointer events: which object is under each finger, and the calls that object receives.
//
// Every frame the EventSystem stage hit-tests each touch: UI first (raycast-target graphics
// of the enabled canvases, topmost first), then world colliders seen through the main
// camera (topmost first, see physics2d.h). The node hit and its parents are searched for a
// handler; down, up, click and drag go to the first node up the chain that handles them.
// Enter and exit go to every node of the chain that the finger comes onto or leaves,
// deepest first. Hovering is tracked only while a finger is down.
//
// Event order for one finger: enter (on Began) → down → drag begin/drag while it moves →
// enter/exit as it crosses objects → up → click (released over the object that took the
// press; not after a cancel) → drag end → exit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/vector.h"
#include "engine/input/physics2d.h"
#include "engine/scene/node.h"

namespace engine {

class Graphic;

/// What is under a finger.
struct PointerHit {
    Node* node = nullptr;            ///< the node whose graphic or collider was hit
    Graphic* graphic = nullptr;      ///< set for UI hits
    Collider2D* collider = nullptr;  ///< set for world hits
    Vector3 worldPosition;           ///< the finger in world space (main camera), z = 0
    bool IsUI() const { return graphic != nullptr; }
    explicit operator bool() const { return node != nullptr; }
};

/// Passed to every handler; valid only during the call.
struct PointerEventData {
    int fingerId = 0;              ///< the touch's finger id (the mouse is 0)
    Vector2 position;              ///< screen pixels, top-left origin
    Vector2 delta;                 ///< movement since the last frame
    Vector2 pressPosition;         ///< where the finger went down
    PointerHit hit;                ///< what is under the finger now
    Node* pointerPress = nullptr;  ///< the node that took the press, if any
    Node* pointerEnter = nullptr;  ///< the node an enter or exit is about (those calls only)
    bool dragging = false;         ///< moved past the drag threshold since the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// A finger went down on the node (or on a child without its own handler).
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The finger that went down here lifted or was cancelled, wherever it is now.
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    /// A pressed finger came onto the node or one of its children.
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    /// A pressed finger left the node and its children, or lifted.
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// A finger went down and lifted again over the same handler.
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pressed finger moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// Every frame the pressed finger moves, once dragging has begun.
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    /// False lets dragging begin with the first movement (a slider follows the finger at once).
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The finger that was dragging lifted or was cancelled.
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

/// The frame stage that turns this frame's touches into pointer events.
class EventSystem final : public FrameStage {
public:
    /// Most fingers followed at once; further fingers are ignored.
    static constexpr std::size_t kMaxPointers = 10;

    EventSystem();

    /// Whether pointer events are delivered (on by default). Switching off releases every
    /// finger being followed (up and exit, no click) at the next stage; touches that were
    /// already down when it comes back on are ignored until they lift.
    static void SetEnabled(bool enabled);
    /// Whether pointer events are being delivered.
    static bool IsEnabled();

    /// Layers that world hits consider.
    unsigned worldLayerMask = kAllLayers;
    /// Screen pixels a pressed finger must move before dragging begins.
    float dragThreshold = 10.0f;

    void RunStage() override;

    /// What a touch at this screen point would hit: UI first, then the world.
    static PointerHit HitTest(Vector2 screenPosition, unsigned worldLayerMask = kAllLayers);
    /// Whether a finger followed by the last stage is over a UI graphic.
    bool IsPointerOverUI(int fingerId) const;

    /// The first node from `node` up to the root that has an active, enabled component of
    /// interface I, or null.
    template <class I>
    static Node* FindHandler(Node* node) {
        for (Node* up = node; up != nullptr; up = up->Parent()) {
            if (HasHandler<I>(*up)) return up;
        }
        return nullptr;
    }

    /// Whether the node has an active, enabled component implementing I.
    template <class I>
    static bool HasHandler(const Node& node) {
        for (const auto& component : node.Components()) {
            if (dynamic_cast<I*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

private:
    // A node that may be destroyed between frames.
    struct NodeRef {
        std::uint64_t scene = 0;
        NodeHandle handle;
        static NodeRef Of(const Node* node);
        Node* Get() const;
        friend bool operator==(const NodeRef&, const NodeRef&) = default;
    };

    struct Pointer {
        bool active = false;
        int fingerId = 0;
        Vector2 pressPosition;
        Vector2 lastPosition;
        NodeRef pressHit;   // node hit when the finger went down
        NodeRef pressNode;  // first down handler up from pressHit
        NodeRef clickNode;  // first click handler up from pressHit
        NodeRef dragNode;   // first drag handler up from pressHit
        bool dragging = false;
        bool overUI = false;
        std::vector<NodeRef> hovered;  // the chain under the finger, deepest first
    };

    Pointer* FindPointer(int fingerId);
    Pointer* StartPointer(int fingerId);
    void Press(Pointer& pointer, PointerEventData& data);
    void Drag(Pointer& pointer, PointerEventData& data);
    void Release(Pointer& pointer, PointerEventData& data, bool allowClick);
    void UpdateHover(Pointer& pointer, PointerEventData& data, Node* target);
    void ReleaseAll();
    static void FillPressed(const Pointer& pointer, PointerEventData& data);

    std::array<Pointer, kMaxPointers> m_Pointers{};
    std::vector<NodeRef> m_Chain;  // scratch: the chain under the finger this frame
};

}  // namespace engine
