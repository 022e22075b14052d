/*
 * Covers the node tree: how transforms combine, how parts receive their hooks, and when nodes
 * really leave. Hook order is checked by giving Journal parts a shared list and comparing it
 * whole, so a missing, extra or misplaced hook fails the test. Some hooks run inside the call that
 * causes them, while Start, updates and destruction need the engine to step. Several tests
 * therefore look at the journal both before and after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace lexiloop {
namespace {

// Writes every hook it gets into a shared journal as "name:Hook".
class Journal : public Behaviour {
public:
    // The list is borrowed and must outlive the part's last hook; the name is a copy of its own.
    Journal(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    int updates = 0;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Start() override { Write("Start"); }
    // Counted and not written down, so the journal stays the same however many frames a test runs.
    void Update(float) override { ++updates; }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { log_->push_back(name_ + ":" + hook); }
    std::vector<std::string>* log_;
    std::string name_;
};

TEST(Node, WorldTransformComposesParentRotationAndScale) {
    Engine engine;
    Node* parent = engine.scene().root().CreateChild("parent");
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale(2.0f);
    Node* child = parent->CreateChild("child");
    child->SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (1, 2) to (1, 4).
    EXPECT_NEAR(child->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(child->position().y, 4.0f, 1e-5);
    EXPECT_NEAR(child->rotation(), 90.0f, 1e-5);

    child->SetPosition({-1, 2, 0});  // the parent's origin shifted two units left
    EXPECT_NEAR(child->localPosition().x, 0.0f, 1e-5);
    // Setting a world position runs the same steps backwards: the offset (-2, 0) turned by -90
    // degrees is (0, 2), and divided by the scale of 2 it is (0, 1).
    EXPECT_NEAR(child->localPosition().y, 1.0f, 1e-5);

    Node* other = engine.scene().root().CreateChild("other");
    // With true the node keeps its place in the world. The new parent has no rotation or scale, so
    // the 90 degrees and the factor 2 must move into the child's own values.
    child->SetParent(other, true);
    EXPECT_NEAR(child->position().x, -1.0f, 1e-5);
    EXPECT_NEAR(child->position().y, 2.0f, 1e-5);
    EXPECT_NEAR(child->localScale().x, 2.0f, 1e-5);
    EXPECT_NEAR(child->rotation(), 90.0f, 1e-5);
}

TEST(Node, RefusesToMoveUnderItsOwnDescendant) {
    Engine engine;
    Node* a = engine.scene().root().CreateChild("a");
    Node* b = a->CreateChild("b");
    // Accepting this would make a loop that no longer hangs from the root, so the call leaves both
    // parent links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), &engine.scene().root());
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(engine.scene().root().Find("a/b"), b);
    EXPECT_EQ(engine.scene().root().Find("a/c"), nullptr);
}

TEST(Node, LifecycleRunsAwakeEnableStartUpdateThenDisableAndDestroy) {
    Engine engine;
    std::vector<std::string> log;
    Node* node = engine.scene().root().CreateChild("n");
    auto* j = node->AddComponent<Journal>(&log, "n");
    // Both hooks ran inside AddComponent, before any frame. Start is absent because it waits for
    // the first step.
    EXPECT_EQ(log, (std::vector<std::string>{"n:Awake", "n:OnEnable"}));
    engine.Advance(2 * Engine::kFixedStep);
    EXPECT_EQ(j->updates, 2);
    node->SetActive(false);
    engine.Advance(Engine::kFixedStep);
    EXPECT_EQ(j->updates, 2);  // no updates while inactive
    node->SetActive(true);
    engine.Advance(Engine::kFixedStep);
    // Switching the node back on adds only OnEnable; Awake and Start run once in a part's life.
    EXPECT_EQ(log, (std::vector<std::string>{"n:Awake", "n:OnEnable", "n:Start", "n:OnDisable", "n:OnEnable"}));
    EXPECT_EQ(j->updates, 3);
}

TEST(Node, ActivityFollowsTheHierarchy) {
    Engine engine;
    std::vector<std::string> log;
    Node* parent = engine.scene().root().CreateChild("p");
    Node* child = parent->CreateChild("c");
    child->AddComponent<Journal>(&log, "c");
    // Drops the Awake and OnEnable entries written when the part was added.
    log.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the node's own switch, and activeInHierarchy also needs every ancestor to be
    // on.
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false);  // already hidden by the parent: no second OnDisable
    // The child's own switch is off by now, so the parent's return must not enable it. OnEnable
    // comes only when both are on.
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable"}));
    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST(Node, DestructionWaitsForTheEndOfTheFrameAndRunsChildrenFirst) {
    Engine engine;
    std::vector<std::string> log;
    Node* parent = engine.scene().root().CreateChild("p");
    parent->AddComponent<Journal>(&log, "p");
    Node* child = parent->CreateChild("c");
    child->AddComponent<Journal>(&log, "c");
    // Turns false once the node is gone, which a plain pointer could not show.
    Weak<Node> handle(parent);
    log.clear();

    // Destroyed from inside an update: the node stays in the tree until the frame ends.
    struct Destroyer : Behaviour {
        Node* target = nullptr;
        bool sawItAfter = false;
        void Update(float) override {
            if (!target) return;
            target->Destroy();
            // The mark is set at once although the node can still be found by its path. Code
            // running later in a frame can thus meet nodes already marked as destroyed.
            sawItAfter = target->isDestroyed() && node().scene().root().Find("p") == target;
            target = nullptr;
        }
    };
    auto* d = engine.scene().root().CreateChild("d")->AddComponent<Destroyer>();
    d->target = parent;
    engine.Step(Engine::kFixedStep);
    EXPECT_TRUE(d->sawItAfter);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine.scene().root().Find("p"), nullptr);
    // Both nodes still got their Start in the frame that destroyed them. The child then finishes
    // its two closing hooks before the parent receives its first.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "c:Start", "c:OnDisable", "c:OnDestroy", "p:OnDisable",
                                             "p:OnDestroy"}));
}

TEST(Node, SiblingIndexOrdersChildren) {
    Engine engine;
    Node* root = &engine.scene().root();
    Node* list = root->CreateChild("list");
    Node* a = list->CreateChild("a");
    Node* b = list->CreateChild("b");
    Node* c = list->CreateChild("c");
    // The order becomes b, c, a. Moving c to the front below gives c, b, a, which leaves a at
    // index 2.
    a->SetAsLastSibling();
    EXPECT_EQ(list->child(0), b);
    EXPECT_EQ(list->child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(list->child(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace lexiloop
