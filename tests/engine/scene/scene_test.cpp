/*
 * Pins down when a scene calls its components and how nodes are found, parented, destroyed and
 * kept across an unload. Recorder components and frame stages append to one shared list, the tests
 * step headless frames or call the scene directly, and the list is then compared with the exact
 * expected order. That list and the Time state are global, so the fixture resets both before each
 * test. Destruction is a two-step affair throughout: Destroy marks a node, and the flush at the
 * end of the frame removes it.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/time.h"

namespace engine {
namespace {

// Kept outside the recorders so that entries such as "a.OnDestroy" outlast the component that
// wrote them.
std::vector<std::string> g_Calls;

// Writes "tag.Method" for each engine call it gets. The tag tells apart several recorders that
// share the list.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : m_Tag(std::move(tag)) {}
    void Awake() override { g_Calls.push_back(m_Tag + ".Awake"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ".OnEnable"); }
    void Start() override { g_Calls.push_back(m_Tag + ".Start"); }
    void FixedUpdate(float) override { g_Calls.push_back(m_Tag + ".FixedUpdate"); }
    void Update(float) override { g_Calls.push_back(m_Tag + ".Update"); }
    void LateUpdate(float) override { g_Calls.push_back(m_Tag + ".LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(m_Tag + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(m_Tag + ".OnDestroy"); }

private:
    std::string m_Tag;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        Time::Reset();
    }
    Scene scene;
    // The loop is built from the scene, so it must be declared after it. Members are built in this
    // order and destroyed in reverse.
    FrameLoop loop{scene};
};

TEST_F(SceneTest, ComponentGetsEngineCallsInLifecycleOrder) {
    Node& node = scene.CreateNode("a");
    node.AddComponent<Recorder>("a");
    loop.StepHeadless();
    // Destroy only marks the node here. The next frame makes the OnDisable and OnDestroy calls,
    // without another Update or LateUpdate before them.
    scene.Destroy(node);
    loop.StepHeadless();
    // Once destruction is asked for, the node gets no more per-frame calls.
    std::vector<std::string> expected = {"a.Awake",      "a.OnEnable",  "a.Start",    "a.Update",
                                         "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
    EXPECT_EQ(g_Calls, expected);
}

// Awake is held back until the node is active together with its ancestors, and it happens once.
// Later activations give OnEnable and OnDisable alone.
TEST_F(SceneTest, InactiveNodeIsAwokenOnlyWhenFirstActivated) {
    Node& parent = scene.CreateNode("parent");
    // The parent is switched off before the child exists, so the recorder is attached to a node
    // that is already inactive through its parent.
    parent.SetActive(false);
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<Recorder>("c");
    loop.StepHeadless();
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    // The calls arrive inside SetActive itself, as no frame is stepped from here on. That is also
    // why the expected list has no Start.
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    std::vector<std::string> expected = {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"};
    EXPECT_EQ(g_Calls, expected);
}

// Nodes are created as a, b, a1 and recorders attached as b, a1, a. The expected order a, a1, b
// matches neither, so it can come only from walking the tree with a parent before its children.
TEST_F(SceneTest, UpdatesRunInTreeOrderAndSkipDisabledComponents) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    Node& a1 = scene.CreateNode("a1", &a);
    b.AddComponent<Recorder>("b");
    a1.AddComponent<Recorder>("a1");
    a.AddComponent<Recorder>("a");
    auto& off = a.AddComponent<Recorder>("off");
    off.SetEnabled(false);
    // Drops the calls made while attaching and disabling, leaving those of the two frames.
    g_Calls.clear();
    loop.StepHeadless();
    loop.StepHeadless();
    std::vector<std::string> updates;
    for (auto& call : g_Calls) {
        // The dot matters: "a.LateUpdate" ends with "Update" but not with ".Update".
        if (call.ends_with(".Update")) updates.push_back(call);
    }
    std::vector<std::string> expected = {"a.Update", "a1.Update", "b.Update",
                                         "a.Update", "a1.Update", "b.Update"};
    EXPECT_EQ(updates, expected);
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrameAndInvalidatesHandles) {
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    child.AddComponent<Recorder>("c");
    // Handles are taken while the nodes are alive. They can be resolved after the nodes are gone,
    // when the references must no longer be used.
    NodeHandle parentHandle = parent.Handle();
    NodeHandle childHandle = child.Handle();

    scene.Destroy(parent);
    EXPECT_EQ(scene.Resolve(childHandle), &child);  // still there until the frame ends
    EXPECT_TRUE(parent.IsDestroying());
    // Flushes directly instead of stepping a frame, so that destruction is tested apart from the
    // updates.
    scene.FlushDestroyed();

    EXPECT_EQ(scene.Resolve(parentHandle), nullptr);
    EXPECT_EQ(scene.Resolve(childHandle), nullptr);
    EXPECT_EQ(scene.NodeCount(), 0u);
    // A new node reusing the slot does not answer to the old handle.
    Node& reuse = scene.CreateNode("reuse");
    // The old handle must stay dead even if its slot is taken again, so resolving has to compare
    // more than the slot's position.
    EXPECT_EQ(scene.Resolve(parentHandle), nullptr);
    EXPECT_EQ(scene.Resolve(reuse.Handle()), &reuse);
    EXPECT_EQ(g_Calls.back(), "c.OnDestroy");
}

// The spawner creates a node and asks for its destruction while the flush is already running. One
// flush must pick up that late request as well, or the spawned node would remain in the count.
TEST_F(SceneTest, ComponentAddedInsideOnDestroyOfAnotherIsStillCleanedUp) {
    struct Spawner : Component {
        void OnDestroy() override {
            Node& spawned = GetScene().CreateNode("spawned");
            GetScene().Destroy(spawned);
        }
    };
    Node& node = scene.CreateNode("n");
    node.AddComponent<Spawner>();
    scene.Destroy(node);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.NodeCount(), 0u);
}

TEST_F(SceneTest, LookupsFindComponentsAndNodesByNameAndPath) {
    Node& canvas = scene.CreateNode("Canvas");
    Node& popup = scene.CreateNode("Popup", &canvas);
    Node& button = scene.CreateNode("btnNext", &popup);
    auto& recorder = button.AddComponent<Recorder>("r");
    // Turning the popup off makes the button below it inactive too, which separates the lookups
    // that skip inactive nodes from those that reach them.
    popup.SetActive(false);

    EXPECT_EQ(canvas.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<Recorder>(true), &recorder);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &recorder);
    // A path on a node starts at its children, while a path on the scene starts with the root's
    // name. Both reach inactive nodes.
    EXPECT_EQ(canvas.Find("Popup/btnNext"), &button);
    EXPECT_EQ(scene.Find("Canvas/Popup/btnNext"), &button);
    EXPECT_EQ(scene.Find("btnNext"), nullptr) << "plain names find active nodes only";
    popup.SetActive(true);
    EXPECT_EQ(scene.Find("btnNext"), &button);
    EXPECT_EQ(canvas.Find("Popup/missing"), nullptr);
}

TEST_F(SceneTest, LoadingAttachesEverythingBeforeAnyAwake) {
    // Looks for the recorder from its own Awake. Its node is created first, so it would find
    // nothing if Awake ran as soon as a component was attached.
    struct Seer : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetScene().FindObjectOfType<Recorder>() != nullptr; }
    };
    scene.BeginLoad();
    auto& seer = scene.CreateNode("first").AddComponent<Seer>();
    scene.CreateNode("second").AddComponent<Recorder>("later");
    EXPECT_TRUE(g_Calls.empty());
    // The held-back Awake and OnEnable calls run here. Start is missing from the expected list
    // because no frame follows.
    scene.EndLoad();
    EXPECT_TRUE(seer.sawSibling);
    std::vector<std::string> expected = {"later.Awake", "later.OnEnable"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(SceneTest, SetParentRefusesCyclesAndKeepsTheWorldMath) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b", &a);
    // Node b is already a child of a, so this would close a loop. The call returns false and
    // leaves a as a root.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_EQ(a.Parent(), nullptr);

    a.localPosition = {10.0f, 0.0f, 0.0f};
    a.localRotation = {0.0f, 0.0f, 90.0f};
    a.localScale = {2.0f, 2.0f, 1.0f};
    b.localPosition = {1.0f, 0.0f, 0.0f};
    // The local point (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by
    // (10, 0) to (10, 2). Another order of these steps would give another point.
    Vector3 world = b.Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    // Setting a world position has to undo the parent's transform: (12, 4) less (10, 0) is (2, 4),
    // turned back it is (4, -2), and divided by 2 the local position is (2, -1).
    b.SetPosition({12.0f, 4.0f, 0.0f});
    EXPECT_NEAR(b.Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(b.Position().y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.LossyScale().x, 2.0f);
}

TEST_F(SceneTest, UnloadKeepsPersistentNodes) {
    Node& keep = scene.CreateNode("keep");
    scene.CreateNode("child", &keep);
    scene.CreateNode("drop");
    // The request is made on the child, yet its root must survive with it, since a node can't stay
    // in the tree without its parent.
    scene.DontDestroyOnLoad(*keep.Children()[0]);
    scene.UnloadScene();
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0], &keep);
}

// Logs into the same list as the components, so that stages and component calls can be checked as
// one sequence.
struct StageRecorder : FrameStage {
    std::string name;
    explicit StageRecorder(std::string n) : name(std::move(n)) {}
    void RunStage() override { g_Calls.push_back(name); }
};

TEST_F(SceneTest, FrameLoopRunsItsStagesInTheDocumentedOrder) {
    StageRecorder platform("platform"), input("input"), pointer("pointer"), tweens("tweens"),
        render("render");
    loop.SetStage(StagePoint::PlatformEvents, &platform);
    loop.SetStage(StagePoint::InputState, &input);
    loop.SetStage(StagePoint::PointerEvents, &pointer);
    loop.SetStage(StagePoint::Tweens, &tweens);
    loop.SetStage(StagePoint::Render, &render);
    // Asks for its own destruction during its first Update. The expected list therefore has no
    // LateUpdate, and places OnDisable and OnDestroy after the tweens but before rendering.
    struct Doomed : Recorder {
        using Recorder::Recorder;
        void Update(float dt) override {
            Recorder::Update(dt);
            GetScene().Destroy(GetNode());
        }
    };
    scene.CreateNode("n").AddComponent<Doomed>("n");
    // The fixed step is as long as one headless frame, so a FixedUpdate may fall within the single
    // frame tested. It is erased from the list before the comparison.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    // Attaching the component has already logged Awake and OnEnable, which are not part of the
    // frame.
    g_Calls.clear();
    loop.StepHeadless();
    std::vector<std::string> expected = {"platform",    "input",       "pointer",
                                         "n.Start",     "n.Update",    "tweens",
                                         "n.OnDisable", "n.OnDestroy", "render"};
    // The fixed step comes before Update once enough time has gathered; skip it here.
    std::erase(g_Calls, "n.FixedUpdate");
    EXPECT_EQ(g_Calls, expected);
}

// Runs without the fixture, so it resets the clock itself at both ends. Sixty frames of 1/60
// second must add up to 1 second of unscaled time.
TEST(Time, HeadlessFramesStepExactlyOneSixtiethAndHonourTheTimeScale) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    for (int i = 0; i < 60; ++i) loop.StepHeadless();
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    // At half speed a frame gives 1/120 second of scaled time, while the unscaled step stays at
    // 1/60.
    Time::SetTimeScale(0.5f);
    loop.StepHeadless();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kHeadlessStep * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::kHeadlessStep);
    // Negative scales are clamped to 0, so time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::Reset();
}

}  // namespace
}  // namespace engine
