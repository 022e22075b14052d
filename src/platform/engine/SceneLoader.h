#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace lexiloop {

class Engine;

// Named scenes over the engine's one scene tree: a loaded scene is a node under the root, built
// by the steps registered for its name, one step per frame so a loading screen can show progress.
// Loading additively keeps the scenes already there; a plain load first unloads them all. Nodes
// kept across loads live under a root of their own and survive every unload. Owned by the Engine.
class SceneLoader {
public:
    using Step = std::function<void(Node& sceneRoot)>;

    // A load or unload in progress: `progress` runs from 0 to 1, `isDone` once it has finished.
    struct Operation {
        float progress = 0;
        bool isDone = false;
    };

    explicit SceneLoader(Engine& engine);
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void Register(std::string name, std::vector<Step> steps);
    // The first step runs in the next frame; null (and a logged error) for an unknown name or a
    // scene already loaded or loading.
    std::shared_ptr<const Operation> LoadAdditive(const std::string& name);
    std::shared_ptr<const Operation> Load(const std::string& name);
    // Destroys the scene's nodes at the end of this frame; done in the next.
    std::shared_ptr<const Operation> Unload(const std::string& name);

    bool IsLoaded(const std::string& name) const;
    Node* SceneRoot(const std::string& name) const;
    // The scene new nodes of the game belong to by convention; the first loaded one by default.
    const std::string& activeScene() const { return active_; }
    bool SetActiveScene(const std::string& name);
    // Moves `node` (with its subtree) out of its scene so no unload takes it.
    void KeepAcrossLoads(Node* node);

private:
    struct Loaded {
        Weak<Node> root;
        bool complete = false;
    };
    Engine& engine_;
    Node* runner_;
    Node* persistent_;
    std::map<std::string, std::vector<Step>> builders_;
    std::map<std::string, Loaded> loaded_;
    std::string active_;
};

}  // namespace lexiloop
