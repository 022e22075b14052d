/*
 * Builds named scenes as child nodes of the engine's root, spreading the registered steps over
 * frames with a routine. A name enters loaded_ as soon as its load begins and is marked complete
 * only after the last step, so loaded_ also covers scenes still being built. The routines belong
 * to runner_, a node apart from the scenes, so unloading a scene does not stop them; they notice
 * the missing root themselves.
 */
#include "platform/engine/SceneLoader.h"

#include "platform/Log.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"

namespace lexiloop {

SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine),
      runner_(engine.scene().root().CreateChild("[scene loader]")),
      persistent_(engine.scene().root().CreateChild("[kept across loads]")) {}

void SceneLoader::Register(std::string name, std::vector<Step> steps) { builders_[std::move(name)] = std::move(steps); }

std::shared_ptr<const SceneLoader::Operation> SceneLoader::LoadAdditive(const std::string& name) {
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Error("[SceneLoader] No scene named '" + name + "'");
        return nullptr;
    }
    // The count also catches a scene still loading, for which IsLoaded is false.
    if (IsLoaded(name) || loaded_.count(name)) {
        Log::Error("[SceneLoader] Scene '" + name + "' is already loaded");
        return nullptr;
    }
    Node* root = engine_.scene().root().CreateChild(name);
    loaded_[name] = {root, false};
    if (active_.empty() || !IsLoaded(active_)) active_ = name;
    auto op = std::make_shared<Operation>();
    // Copied into the routine, so registering the name again does not change a load already under
    // way.
    std::vector<Step> steps = builder->second;
    Weak<Node> rootRef(root);
    engine_.routines().Start(runner_, [this, op, steps, rootRef, name]() -> Routine {
        co_await NextFrame();
        for (size_t i = 0; i < steps.size(); ++i) {
            Node* sceneRoot = rootRef.Get();
            // Tests this load's own root, not the name, which may have been loaded afresh since.
            // On this path isDone stays false.
            if (!sceneRoot || sceneRoot->isDestroyed()) co_return;  // unloaded while loading
            SafeCall("scene step " + name, [&] { steps[i](*sceneRoot); });
            op->progress = static_cast<float>(i + 1) / static_cast<float>(steps.size());
            // No wait follows the last step: three steps report 1/3, 2/3 and 1 over three frames.
            if (i + 1 < steps.size()) co_await NextFrame();
        }
        // With no steps the loop never sets progress, so it is set here.
        op->progress = 1;
        op->isDone = true;
        // The last step may itself have unloaded the scene, hence the lookup.
        if (auto it = loaded_.find(name); it != loaded_.end()) it->second.complete = true;
    });
    return op;
}

std::shared_ptr<const SceneLoader::Operation> SceneLoader::Load(const std::string& name) {
    // An unknown name goes straight on to be logged and refused, leaving the current scenes
    // loaded.
    if (!builders_.count(name)) return LoadAdditive(name);
    // Names are gathered first because Unload erases from loaded_, which would break a loop over
    // it.
    std::vector<std::string> names;
    for (auto& [n, scene] : loaded_) names.push_back(n);
    for (auto& n : names) Unload(n);
    active_.clear();
    return LoadAdditive(name);
}

std::shared_ptr<const SceneLoader::Operation> SceneLoader::Unload(const std::string& name) {
    auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        Log::Error("[SceneLoader] Scene '" + name + "' is not loaded");
        return nullptr;
    }
    if (Node* root = it->second.root.Get()) root->Destroy();
    loaded_.erase(it);
    // The map is ordered by name, so the alphabetically first remaining scene takes over.
    if (active_ == name) active_ = loaded_.empty() ? std::string() : loaded_.begin()->first;
    auto op = std::make_shared<Operation>();
    engine_.routines().Start(runner_, [op]() -> Routine {
        co_await NextFrame();
        op->progress = 1;
        op->isDone = true;
    });
    return op;
}

// False while steps are still running, and also once the root node has been destroyed by other
// means.
bool SceneLoader::IsLoaded(const std::string& name) const {
    auto it = loaded_.find(name);
    return it != loaded_.end() && it->second.complete && it->second.root.Get();
}

Node* SceneLoader::SceneRoot(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.root.Get();
}

bool SceneLoader::SetActiveScene(const std::string& name) {
    // A scene still loading is accepted too, as it already has an entry.
    if (!loaded_.count(name)) return false;
    active_ = name;
    return true;
}

void SceneLoader::KeepAcrossLoads(Node* node) {
    if (node) node->SetParent(persistent_, true);
}

}  // namespace lexiloop
