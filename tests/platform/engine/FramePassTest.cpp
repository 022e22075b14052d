/*
 * Runs the engine for a few frames, changes the node tree, and checks who is served on the
 * following frame. Update order is read from a journal in which each Tick writes its node's name.
 * Canvases, layouts and animators are checked through their effects instead: position, size and
 * clip time. Each test steps at least once before its change, because a change made before the
 * first frame would not show whether earlier results are refreshed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/RectTransform.h"

// The frame passes keep what they found until the tree changes; after any change the next frame
// must see the tree as a fresh walk would.
namespace lexiloop {
namespace {

struct Tick : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Update(float) override { log->push_back(node().name()); }
};

struct Fixture {
    Engine engine;
    std::vector<std::string> log;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    Node* b1 = nullptr;

    // root: a, b (child b1), c, each with a Tick.
    Fixture() {
        Node& root = engine.scene().root();
        // Updates go depth first with parents before children, and siblings in their list order,
        // giving a, b, b1, c.
        a = Add(root, "a");
        b = Add(root, "b");
        b1 = Add(*b, "b1");
        c = Add(root, "c");
    }
    Node* Add(Node& parent, const std::string& name) {
        Node* n = parent.CreateChild(name);
        n->AddComponent<Tick>()->log = &log;
        return n;
    }
    std::vector<std::string> Frame() {
        // Clearing first makes the result hold the names of this one frame, however many ran
        // before.
        log.clear();
        engine.Step(Engine::kFixedStep);
        return log;
    }
};

using Names = std::vector<std::string>;

TEST(FramePass, UpdatesFollowEveryChangeToTheTreeMadeBetweenFrames) {
    struct Case {
        const char* change;
        std::function<void(Fixture&)> apply;
        Names expected;
        // Does nothing by default. The "part enabled" case uses it to disable the part first, so
        // that the warm-up frames run without it.
        std::function<void(Fixture&)> before = [](Fixture&) {};
    };
    // Expected lists follow tree order after the change. Moving b1 under c puts it behind c, and a
    // second Tick on c logs "c" twice in a row.
    const Case cases[] = {
        {"nothing", [](Fixture&) {}, {"a", "b", "b1", "c"}},
        {"node deactivated", [](Fixture& f) { f.b->SetActive(false); }, {"a", "c"}},
        {"part disabled", [](Fixture& f) { f.a->GetComponent<Tick>()->SetEnabled(false); }, {"b", "b1", "c"}},
        {"child added", [](Fixture& f) { f.Add(*f.a, "a1"); }, {"a", "a1", "b", "b1", "c"}},
        {"part added to a node that has one", [](Fixture& f) { f.c->AddComponent<Tick>()->log = &f.log; },
         {"a", "b", "b1", "c", "c"}},
        {"part enabled", [](Fixture& f) { f.b1->GetComponent<Tick>()->SetEnabled(true); }, {"a", "b", "b1", "c"},
         [](Fixture& f) { f.b1->GetComponent<Tick>()->SetEnabled(false); }},
        {"part added to a bare node", [](Fixture& f) { f.c->CreateChild("c1")->AddComponent<Tick>()->log = &f.log; },
         {"a", "b", "b1", "c", "c1"}},
        {"moved under another parent", [](Fixture& f) { f.b1->SetParent(f.c); }, {"a", "b", "c", "b1"}},
        {"reordered", [](Fixture& f) { f.c->SetSiblingIndex(0); }, {"c", "a", "b", "b1"}},
        {"destroyed", [](Fixture& f) { f.b->Destroy(); }, {"a", "c"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        // A fresh engine for each case keeps one change from affecting the next.
        Fixture f;
        test.before(f);
        f.Frame();
        f.Frame();  // whatever the passes keep is in place
        test.apply(f);
        EXPECT_EQ(f.Frame(), test.expected);
        // The second frame shows that the result also holds once the change is no longer new.
        EXPECT_EQ(f.Frame(), test.expected);
    }
}

TEST(FramePass, ChangesMadeDuringTheUpdatePassShowFromTheNextFrame) {
    Fixture f;
    // First in tree order: adds a node, hides b and retires itself during its update.
    struct Meddler : Behaviour {
        Fixture* f = nullptr;
        void Update(float) override {
            // Writes straight to the journal, since this part is not a Tick and the node's name
            // would not appear otherwise.
            f->log.push_back("meddler");
            // The new node goes to the end of the root's children, so its turn would still lie
            // ahead in this pass.
            f->Add(f->engine.scene().root(), "late");
            f->b->SetActive(false);
            SetEnabled(false);
        }
    };
    Node* meddler = f.engine.scene().root().CreateChild("meddler");
    // Being first lets it hide b before b's own turn comes in the same pass.
    meddler->SetSiblingIndex(0);
    // This frame runs while the node has no part, so the Meddler is also a part attached after a
    // frame.
    f.Frame();
    meddler->AddComponent<Meddler>()->f = &f;
    // Hidden b is skipped at once; the added node waits for the next frame.
    EXPECT_EQ(f.Frame(), (Names{"meddler", "a", "c"}));
    // The Meddler has disabled itself, and b1 stays out along with its hidden parent.
    EXPECT_EQ(f.Frame(), (Names{"a", "c", "late"}));
}

TEST(FramePass, ReactivatedNodeIsUpdatedAgainInItsPlace) {
    Fixture f;
    f.Frame();
    f.b->SetActive(false);
    EXPECT_EQ(f.Frame(), (Names{"a", "c"}));
    // Neither b nor b1 is added again: switching b back on restores both between a and c, not at
    // the end.
    f.b->SetActive(true);
    EXPECT_EQ(f.Frame(), (Names{"a", "b", "b1", "c"}));
}

TEST(FramePass, CanvasesAndLayoutsAddedOrWokenAfterAFrameAreServed) {
    Engine engine;
    // A frame over a tree with no canvas or list, so both kinds first appear after the passes have
    // run.
    engine.Step(Engine::kFixedStep);
    Node* hidden = engine.scene().root().CreateChild("hidden");
    // Hidden before its children are made, so the canvas and the list have never been active when
    // the next frame runs.
    hidden->SetActive(false);
    Node* ui = hidden->CreateChild("ui");
    ui->AddComponent<Canvas>();
    Node* list = ui->CreateChild("list");
    // The height starts at 0, so a later height can only have come from the layout.
    list->AddComponent<RectTransform>()->sizeDelta = {200, 0};
    list->AddComponent<ListLayout>()->fitContent = true;
    Node* item = list->CreateChild("item");
    item->AddComponent<RectTransform>()->sizeDelta = {100, 40};
    engine.Step(Engine::kFixedStep);

    // Canvases are placed over their camera even while hidden.
    engine.mainCamera().node().SetPosition({3, -2, 0});
    engine.Step(Engine::kFixedStep);
    EXPECT_FLOAT_EQ(ui->position().x, 3);
    EXPECT_FLOAT_EQ(ui->position().y, -2);
    // A hidden list is not laid out; once shown it is.
    EXPECT_FLOAT_EQ(list->rectTransform()->size().y, 0);
    hidden->SetActive(true);
    engine.Step(Engine::kFixedStep);
    // fitContent takes the height from the single item, which is 40 high.
    EXPECT_FLOAT_EQ(list->rectTransform()->size().y, 40);
}

TEST(FramePass, AnAnimatorAttachedAfterAFrameAdvances) {
    Engine engine;
    engine.Step(Engine::kFixedStep);
    Node* node = engine.scene().root().CreateChild("animated");
    node->CreateChild("panel");
    auto* animator = node->AddComponent<Animator>();
    // The clip lasts a full second, so the single step below lands inside it and not at its end.
    animator->AddState("Show", AnimationClip(1.0f).Scale("panel", {{0, 0}, {1.0f, 1}}));
    animator->Play("Show");
    engine.Step(Engine::kFixedStep);
    EXPECT_GT(animator->time(), 0.0f);
}

}  // namespace
}  // namespace lexiloop
