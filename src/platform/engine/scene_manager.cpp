/*
 * Keeps one active scene beside a persistent one and builds scenes by name from registered
 * builders. load() builds and switches within the call, while load_async() queues a load that
 * step() advances, builds on its last counted frame and activates from the head of the queue once
 * allowed. Both end in activate(), which parks the old scene until release_replaced() frees it.
 */
#include "platform/engine/scene_manager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace holdout {

float SceneLoad::progress() const {
    if (done_) return 1.f;
    // Integer arithmetic keeps the reported steps exact (0.15, 0.3 … 0.75, 0.9).
    int frames = std::min(frames_done_, frames_needed_);
    // With 6 frames needed, 1 done gives 9/60 = 0.15 and all 6 give 54/60 = 0.9; the rest waits
    // for done_.
    return static_cast<float>(frames * 9) / static_cast<float>(frames_needed_ * 10);
}

SceneManager::SceneManager(World& world)
    : world_(world), persistent_(std::make_unique<Scene>(world, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() {
    unload_all();
}

void SceneManager::register_scene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::has_scene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::unique_ptr<Scene> SceneManager::build(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    auto scene = std::make_unique<Scene>(world_, std::string(name));
    it->second(*scene);
    return scene;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
    if (active_) active_->unload();
    // The old scene is freed at the end of the frame; handles into it report their targets gone.
    if (active_) replaced_.push_back(std::move(active_));
    active_ = std::move(scene);
    // active_ is set first, so active_scene() already returns the new scene during this call.
    active_->go_live();
    scene_came_in_ = true;
}

void SceneManager::release_replaced() {
    replaced_.clear();
    scene_came_in_ = false;
}

bool SceneManager::load(std::string_view name) {
    auto scene = build(name);
    if (!scene) {
        spdlog::error("Scene '{}' couldn't be loaded because it is not registered", name);
        return false;
    }
    activate(std::move(scene));
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(std::string_view name) {
    if (!has_scene(name)) {
        spdlog::error("Scene '{}' couldn't be loaded because it is not registered", name);
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->scene_name_ = std::string(name);
    // Copied at the start, so a later set_load_frames() leaves this load alone.
    load->frames_needed_ = load_frames_;
    loads_.push_back(load);
    return load;
}

void SceneManager::step() {
    // Loads complete in the order they were started; one activation per frame at most.
    for (size_t i = 0; i < loads_.size(); ++i) {
        auto load = loads_[i];
        if (load->frames_done_ < load->frames_needed_) {
            // Activation waits for a later step: with 6 frames, the sixth step builds and the
            // seventh activates at the earliest.
            if (++load->frames_done_ == load->frames_needed_) load->built_ = build(load->scene_name_);
            continue;
        }
        // A held-back load at the head blocks those behind it, which still count frames and build.
        if (i == 0 && load->allow_activation_ && load->built_) {
            load->done_ = true;
            loads_.erase(loads_.begin());
            activate(std::move(load->built_));
            return;
        }
    }
}

std::vector<Scene*> SceneManager::loaded_scenes() const {
    std::vector<Scene*> scenes{persistent_.get()};
    if (active_) scenes.push_back(active_.get());
    return scenes;
}

void SceneManager::unload_all() {
    // Dropped loads never become done, even if a caller still holds one.
    loads_.clear();
    if (active_) active_->unload();
    persistent_->unload();
}

}  // namespace holdout
