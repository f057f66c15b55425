#pragma once
// The assembled scene: the module root, then the host with the hosted behaviours below it.
// The order of the behaviours under the host is the order of every call and of event
// delivery, so it is written down once, here.

#include <span>
#include <string_view>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace linkfall {

/// One behaviour's place under the host. `attach` adds the behaviour (and anything it
/// needs below it) to its node; a slot whose behaviour is not part of this build has none
/// and gets no node.
struct HostedSlot {
    std::string_view name;
    void (*attach)(engine::Node& node) = nullptr;
};

/// The game's hosted behaviours in call order. The data controller comes first, so the
/// player record is loaded before anybody's creation call; the A/B controller comes before
/// the services hub, the hub before the game-flow controller, and that before the screen
/// controller, which shows the screen for the state the game flow has just set.
std::span<const HostedSlot> HostedBehaviourOrder();

/// How this run meets the consent step; set before the scene is assembled. Only a run with a
/// player at it asks (a windowed run that no script or bot drives, or any run whose
/// environment sets LINKFALL_CONSENT_APPLIES); every other run takes consent as given.
struct ConsentRunRule {
    bool askPlayer = false;
};

struct AssembledScene {
    engine::Node* moduleRoot = nullptr;
    engine::Node* host = nullptr;
};

/// Builds the scene as one load: every node and behaviour exists before the first
/// creation call.
AssembledScene AssembleScene(engine::Scene& scene,
                             std::span<const HostedSlot> slots = HostedBehaviourOrder());

}  // namespace linkfall
