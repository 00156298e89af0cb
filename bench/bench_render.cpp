// Window frame cost of a level, in two forms. BM_LevelFrame: a made-up frame of textured ground,
// static cover with blob shadows, N walking soldiers with theirs, the sky, the first-person weapon
// and a full HUD, drawn by the GLES renderer and swapped: the renderer alone. BM_LevelSceneFrame:
// the game's own level scene with N soldiers placed in view, stepped, collected and drawn: the
// whole frame. Run it under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for the software-rendering
// budget at 1280x720; `taskset -c 0-3` (or 0,1) before xvfb-run with LP_NUM_THREADS=4 (or 2)
// stands in for a four-core (two-core) machine. Counters: fps, median_ms and p99_ms of the frame
// (render + swap for the made-up frame, everything for the scene), cpu_ms of the whole process
// per frame (the driver's threads included), and the draw calls of the last frame. After each
// run a table gives the phases of a frame: simulation, draw-list building, the renderer's
// vertex building, its GL calls, and the swap (where a software rasteriser does its drawing).
// HOLDOUT_BENCH_SHOT=PREFIX saves the last warm-up frame of each run as PREFIX<soldiers>.png.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench/bench_support.h"
#include "bench/frame_phases.h"
#include "bench/machine_info.h"
#include "level/enemy_wave_system.h"
#include "level/game_starter.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/mesh.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/shooter/enemy_ai.h"
#include "platform/shooter/player_controller.h"
#include "progress/prefs_keys.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;

void write_model(Vec3 position, Quat rotation, Vec3 scale, float out[16]) {
    Vec3 x = rotation * Vec3{scale.x, 0, 0}, y = rotation * Vec3{0, scale.y, 0},
         z = rotation * Vec3{0, 0, scale.z};
    const float m[16] = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
                         z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    std::copy(m, m + 16, out);
}

MeshDrawItem item_for(const Mesh& mesh, Color color, bool dynamic, std::string_view texture = {},
                      float uv_scale = 1.f) {
    MeshDrawItem item;
    item.positions = &mesh.positions;
    item.normals = &mesh.normals;
    if (!mesh.uvs.empty()) item.uvs = &mesh.uvs;
    item.texture = texture;
    item.uv_scale = uv_scale;
    item.color = color;
    item.dynamic = dynamic;
    write_model({}, Quat::identity(), {1, 1, 1}, item.model);
    return item;
}

// One soldier part: a mesh hung from a joint on the body, swinging about the body's x axis.
struct Part {
    std::shared_ptr<const Mesh> mesh;
    Vec3 joint;   // body space
    Vec3 offset;  // from the joint to the mesh centre, before the swing
    float swing;  // degrees at the peak of the stride
    float phase;  // 0 or pi: left and right limbs move in opposition
    Color color;
};

// About 270 triangles in ten parts: head, helmet, torso, pelvis, four arm pieces, two legs.
std::vector<Part> soldier_parts() {
    auto head = Mesh::sphere(0.12f);
    auto helmet = Mesh::sphere(0.14f);
    auto torso = Mesh::box({0.45f, 0.6f, 0.25f});
    auto pelvis = Mesh::box({0.4f, 0.2f, 0.22f});
    auto upper_arm = Mesh::cylinder(0.06f, 0.3f);
    auto forearm = Mesh::cylinder(0.05f, 0.28f);
    auto leg = Mesh::box({0.15f, 0.85f, 0.16f});
    const Color skin = Color::rgba(200, 160, 130), cloth = Color::rgba(70, 85, 60),
                dark = Color::rgba(50, 55, 45);
    const float pi = kPi;
    return {
        {head, {0, 1.62f, 0}, {}, 0, 0, skin},
        {helmet, {0, 1.68f, 0}, {}, 0, 0, dark},
        {torso, {0, 1.2f, 0}, {}, 0, 0, cloth},
        {pelvis, {0, 0.88f, 0}, {}, 0, 0, dark},
        {upper_arm, {-0.28f, 1.45f, 0}, {0, -0.15f, 0}, 30, 0, cloth},
        {upper_arm, {0.28f, 1.45f, 0}, {0, -0.15f, 0}, 30, pi, cloth},
        {forearm, {-0.28f, 1.45f, 0}, {0, -0.44f, 0}, 40, 0, skin},
        {forearm, {0.28f, 1.45f, 0}, {0, -0.44f, 0}, 40, pi, skin},
        {leg, {-0.1f, 0.85f, 0}, {0, -0.43f, 0}, 25, pi, cloth},
        {leg, {0.1f, 0.85f, 0}, {0, -0.43f, 0}, 25, 0, cloth},
    };
}

struct Soldier {
    Vec3 position;
    float yaw = 0;
    float phase = 0;
};

class LevelFrame {
  public:
    explicit LevelFrame(int soldier_count) : parts_(soldier_parts()) {
        frame_.has_camera = true;
        frame_.camera.position = {0, 1.7f, -20};
        frame_.camera.rotation = Quat::euler(4, 0);
        frame_.camera.far_plane = 300;
        frame_.clear_color = Color::rgba(214, 206, 186);
        frame_.fog_color = frame_.clear_color;
        frame_.sky = true;
        add_static_world();
        for (int i = 0; i < soldier_count; ++i) {
            // Rows across the field of view, from 6 m to about 60 m ahead of the camera.
            int row = i / 10, column = i % 10;
            float depth = 6.f + row * 11.f + (column % 3) * 1.5f;
            float spread = (column - 4.5f) * (1.2f + depth * 0.09f);
            soldiers_.push_back({{spread, 0, -20.f + depth}, 180.f + (column - 5) * 8.f, i * 0.7f});
        }
        first_soldier_shadow_ = frame_.shadows.size();
        for (std::size_t i = 0; i < soldiers_.size(); ++i) {
            ShadowDrawItem shadow;
            shadow.half_size = {0.2f, 0.15f};
            frame_.shadows.push_back(shadow);
        }
        first_soldier_item_ = frame_.meshes.size();
        for (std::size_t i = 0; i < soldiers_.size() * parts_.size(); ++i) {
            const Part& part = parts_[i % parts_.size()];
            frame_.meshes.push_back(item_for(*part.mesh, part.color, true));
        }
        add_weapon();
        add_hud();
    }

    // Walks the soldiers a step and ticks the HUD, as a game frame would.
    const DrawList& advance(int frame_index) {
        float t = frame_index / 60.f;
        std::size_t item = first_soldier_item_;
        std::size_t shadow = first_soldier_shadow_;
        for (const Soldier& soldier : soldiers_) {
            Quat facing = Quat::euler(0, soldier.yaw);
            // Patrolling across the field, never walking into the camera.
            Vec3 base = soldier.position + Vec3{1.5f * std::sin(t * 0.6f + soldier.phase), 0, 0};
            frame_.shadows[shadow].centre = base;
            frame_.shadows[shadow++].axis_x = facing * Vec3{1, 0, 0};
            for (const Part& part : parts_) {
                Quat swing = Quat::euler(part.swing * std::sin(t * 7.f + soldier.phase + part.phase), 0);
                Vec3 centre = base + facing * (part.joint + swing * part.offset);
                write_model(centre, facing * swing, {1, 1, 1}, frame_.meshes[item++].model);
            }
        }
        // The weapon bobs with the camera.
        Quat view = frame_.camera.rotation;
        float bob = 0.01f * std::sin(t * 9.f);
        for (std::size_t i = 0; i < weapon_.size(); ++i) {
            const WeaponPart& part = weapon_[i];
            Vec3 at = frame_.camera.position + view * (part.offset + Vec3{0, bob, 0});
            write_model(at, view * Quat::euler(part.pitch, 0), part.scale,
                        frame_.meshes[first_weapon_item_ + i].model);
        }
        frame_.ui[timer_item_].text = "0:" + std::to_string(59 - (frame_index / 60) % 60);
        frame_.ui[reload_item_].fill_amount = static_cast<float>(frame_index % 120) / 120.f;
        return frame_;
    }

    std::size_t triangle_count() const {
        std::size_t n = 0;
        for (const MeshDrawItem& m : frame_.meshes) n += m.positions->size() / 3;
        return n;
    }

  private:
    struct WeaponPart {
        Vec3 offset;  // camera space
        Vec3 scale;   // of a unit box or cylinder: the weapon's pieces are stretched primitives
        float pitch = 0;
    };

    // A textured static mesh standing on the ground, with the blob shadow of its footprint.
    void add_static(std::shared_ptr<const Mesh> mesh, Vec3 position, float yaw, Color color,
                    std::string_view texture, float uv_scale, Vec2 footprint = {}) {
        statics_.push_back(mesh);
        MeshDrawItem item = item_for(*mesh, color, false, texture, uv_scale);
        write_model(position, Quat::euler(0, yaw), {1, 1, 1}, item.model);
        frame_.meshes.push_back(item);
        if (footprint.x <= 0.f) return;
        ShadowDrawItem shadow;
        shadow.centre = {position.x, 0.f, position.z};
        shadow.axis_x = Quat::euler(0, yaw) * Vec3{1, 0, 0};
        shadow.half_size = footprint * 0.5f;
        shadow.softness = 0.8f;
        frame_.shadows.push_back(shadow);
    }

    void add_static_world() {
        const Color white = Color::rgba(255, 255, 255);
        add_static(Mesh::plane(400, 400), {0, 0, 0}, 0, white, "sand", 1.f / 6.f);
        for (int i = 0; i < 8; ++i) {  // long walls down both sides of the field
            float z = -30.f + i * 14.f;
            add_static(Mesh::box({0.5f, 2.5f, 12}), {-18, 1.25f, z}, 0, white, "concrete", 0.5f, {0.5f, 12});
            add_static(Mesh::box({0.5f, 2.5f, 12}), {18, 1.25f, z}, 0, white, "concrete", 0.5f, {0.5f, 12});
        }
        for (int i = 0; i < 8; ++i) {  // buildings beyond the walls
            float x = (i % 2 ? 1.f : -1.f) * (30.f + (i % 3) * 6.f);
            add_static(Mesh::box({10, 7.f + i, 12}), {x, 3.5f + i * 0.5f, -20.f + i * 16.f}, i * 7.f, white,
                       "brick", 0.4f, {10, 12});
        }
        for (int i = 0; i < 16; ++i) {  // crates in the field
            float x = -12.f + (i % 8) * 3.4f, z = -5.f + (i / 8) * 22.f + (i % 3) * 2.f;
            add_static(Mesh::box({1.2f, 1.2f, 1.2f}), {x, 0.6f, z}, i * 23.f, white, "planks", 1.f / 1.2f,
                       {1.2f, 1.2f});
        }
    }

    void add_weapon() {
        auto box = Mesh::box({1, 1, 1});
        auto tube = Mesh::cylinder(0.5f, 1, 10);
        statics_.push_back(box);
        statics_.push_back(tube);
        first_weapon_item_ = frame_.meshes.size();
        weapon_ = {
            {{0.18f, -0.2f, 0.45f}, {0.07f, 0.09f, 0.42f}},      // receiver
            {{0.18f, -0.17f, 0.78f}, {0.03f, 0.3f, 0.03f}, 90},  // barrel: the tube laid along z
            {{0.18f, -0.3f, 0.42f}, {0.04f, 0.14f, 0.06f}},      // magazine
            {{0.18f, -0.28f, 0.3f}, {0.04f, 0.12f, 0.05f}},      // grip
            {{0.18f, -0.22f, 0.18f}, {0.06f, 0.08f, 0.2f}},      // stock
            {{0.18f, -0.14f, 0.45f}, {0.03f, 0.04f, 0.16f}},     // sight rail
            {{0.14f, -0.32f, 0.34f}, {0.08f, 0.08f, 0.12f}},     // hand
            {{0.2f, -0.24f, 0.6f}, {0.08f, 0.07f, 0.14f}},       // other hand
        };
        for (std::size_t i = 0; i < weapon_.size(); ++i) {
            const Mesh& mesh = i == 1 ? *tube : *box;
            Color color = i >= 6 ? Color::rgba(200, 160, 130) : Color::rgba(45, 45, 50);
            frame_.meshes.push_back(item_for(mesh, color, true));
        }
    }

    void add_image(Rect rect, Color color, const std::string& sprite = "") {
        UiDrawItem item;
        item.rect = rect;
        item.color = color;
        item.sprite = sprite;
        frame_.ui.push_back(item);
    }

    void add_text(Rect rect, const std::string& text, float size, TextAlign align = TextAlign::Center) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Text;
        item.rect = rect;
        item.text = text;
        item.font_size = size;
        item.align = align;
        frame_.ui.push_back(item);
    }

    // About sixty items: bars, buttons, a radar, the cross-hair, a reload dial and fifteen texts.
    void add_hud() {
        const Color panel = Color::rgba(0, 0, 0, 110), white = Color::rgba(255, 255, 255);
        add_image({20, 640, 300, 60}, panel, "ui/rounded");
        add_image({30, 670, 260, 14}, Color::rgba(60, 20, 20, 200));
        add_image({30, 670, 200, 14}, Color::rgba(220, 60, 50));
        add_image({30, 650, 260, 10}, Color::rgba(20, 40, 60, 200));
        add_image({30, 650, 150, 10}, Color::rgba(70, 150, 230));
        add_text({30, 684, 100, 16}, "HEALTH", 14, TextAlign::Left);
        add_text({180, 684, 100, 16}, "150 / 200", 14, TextAlign::Right);
        add_image({960, 640, 300, 60}, panel, "ui/rounded");
        add_text({970, 660, 120, 30}, "SCORE", 18, TextAlign::Left);
        add_text({1090, 660, 160, 30}, "12450", 26, TextAlign::Right);
        add_image({560, 660, 160, 44}, panel, "ui/rounded");
        add_text({560, 660, 160, 44}, "0:59", 28);
        timer_item_ = frame_.ui.size() - 1;
        add_text({560, 630, 160, 24}, "WAVE 3", 18);
        add_text({560, 604, 160, 22}, "ENEMIES 17", 16);
        // Radar: a disc with a ring and blips.
        add_image({20, 420, 180, 180}, panel, "ui/circle");
        add_image({20, 420, 180, 180}, Color::rgba(120, 200, 120, 160), "ui/ring");
        for (int i = 0; i < 12; ++i) {
            float a = i * 0.52f, r = 30.f + (i % 4) * 15.f;
            add_image({110 + r * std::cos(a) - 4, 510 + r * std::sin(a) - 4, 8, 8}, Color::rgba(230, 60, 50),
                      "ui/circle");
        }
        // Cross-hair: four bars and a dot.
        add_image({636, 350, 8, 20}, white);
        add_image({636, 380, 8, 20}, white);
        add_image({610, 356, 20, 8}, white);
        add_image({650, 356, 20, 8}, white);
        add_image({637, 357, 6, 6}, white, "ui/circle");
        // Ammo and weapon panel.
        add_image({1000, 20, 260, 110}, panel, "ui/rounded");
        add_text({1010, 80, 240, 40}, "30 / 120", 34, TextAlign::Right);
        add_text({1010, 40, 240, 30}, "ASSAULT RIFLE", 18, TextAlign::Right);
        for (int i = 0; i < 10; ++i) add_image({1010 + i * 10.f, 28, 6, 12}, Color::rgba(230, 200, 80));
        // Reload dial.
        UiDrawItem dial;
        dial.rect = {600, 200, 80, 80};
        dial.color = Color::rgba(255, 255, 255, 200);
        dial.sprite = "ui/ring";
        dial.fill_method = FillMethod::Radial360;
        dial.fill_origin = 2;
        dial.fill_amount = 0.5f;
        frame_.ui.push_back(dial);
        reload_item_ = frame_.ui.size() - 1;
        add_text({600, 200, 80, 80}, "R", 28);
        // Touch buttons: fire, jump, crouch, grenade, pause.
        const char* labels[] = {"FIRE", "JUMP", "CROUCH", "GRENADE"};
        for (int i = 0; i < 4; ++i) {
            Rect r{1140.f - i * 20.f, 160.f + i * 95.f, 110, 80};
            add_image(r, Color::rgba(255, 255, 255, 60), "ui/circle");
            add_image(r, Color::rgba(255, 255, 255, 140), "ui/ring");
            add_text(r, labels[i], 16);
        }
        add_image({900, 650, 44, 44}, panel, "ui/rounded");
        add_text({900, 650, 44, 44}, "II", 22);
        // Movement stick.
        add_image({60, 60, 200, 200}, Color::rgba(255, 255, 255, 50), "ui/circle");
        add_image({120, 120, 80, 80}, Color::rgba(255, 255, 255, 120), "ui/circle");
        add_text({20, 20, 300, 24}, "Kill streak x3", 18, TextAlign::Left);
        // A vignette of damage at the screen's top.
        add_image({0, 600, 1280, 120}, Color::rgba(180, 0, 0, 60), "ui/gradient");
    }

    std::vector<Part> parts_;
    std::vector<Soldier> soldiers_;
    std::vector<WeaponPart> weapon_;
    std::vector<std::shared_ptr<const Mesh>> statics_;
    DrawList frame_;
    std::size_t first_soldier_item_ = 0, first_weapon_item_ = 0, first_soldier_shadow_ = 0;
    std::size_t timer_item_ = 0, reload_item_ = 0;
};

void save_shot_if_asked(GlRenderer& renderer, const benchmark::State& state, const char* kind) {
    if (const char* prefix = std::getenv("HOLDOUT_BENCH_SHOT"))
        renderer.save_screenshot(std::string(prefix) + kind + std::to_string(state.range(0)) + ".png");
}

// The counters every run reports, from the frame times it measured.
void report(benchmark::State& state, const FramePhases& phases, const std::vector<double>& frame_ms,
            double cpu_ms, const GlRenderer& renderer, const std::string& title) {
    double total = 0;
    for (double ms : frame_ms) total += ms;
    state.counters["fps"] = frame_ms.empty() ? 0.0 : 1000.0 * static_cast<double>(frame_ms.size()) / total;
    state.counters["median_ms"] = FramePhases::percentile(frame_ms, 0.5);
    state.counters["p99_ms"] = FramePhases::percentile(frame_ms, 0.99);
    state.counters["cpu_ms"] = frame_ms.empty() ? 0.0 : cpu_ms / static_cast<double>(frame_ms.size());
    state.counters["draw_calls"] = renderer.last_draw_calls();
    phases.print(title + "/soldiers:" + std::to_string(state.range(0)));
}

void BM_LevelFrame(benchmark::State& state) {
    std::unique_ptr<SdlWindow> window = bench::open_window(state, "bench_render");
    if (!window) return;
    std::optional<FontFiles> fonts = bench::find_fonts(state, HOLDOUT_DATA);
    if (!fonts) return;
    Input input;
    {
        GlRenderer renderer(*window, HOLDOUT_DATA, *fonts);
        if (!renderer.ok()) return state.SkipWithError("renderer shaders did not build");
        LevelFrame level(static_cast<int>(state.range(0)));
        int frame_index = 0;
        for (; frame_index < kWarmUpFrames; ++frame_index) {
            window->poll_events();
            window->feed_input(input, true);
            renderer.render(level.advance(frame_index));
            if (frame_index == kWarmUpFrames - 1) save_shot_if_asked(renderer, state, "frame");
            window->swap();
        }
        std::vector<double> frame_ms;
        frame_ms.reserve(kMeasuredFrames);
        FramePhases phases;
        phases.reserve(kMeasuredFrames);
        double cpu_start = bench::process_cpu_ms();
        for (auto _ : state) {
            FramePhases::Frame f{};
            auto mark = std::chrono::steady_clock::now();
            window->poll_events();
            window->feed_input(input, true);
            const DrawList& frame = level.advance(frame_index++);
            f[static_cast<int>(Phase::Simulation)] = bench::ms_since(mark);
            renderer.render(frame);
            bench::ms_since(mark);
            window->swap();
            f[static_cast<int>(Phase::Swap)] = bench::ms_since(mark);
            f[static_cast<int>(Phase::VertexBuild)] = renderer.last_times().build_ms;
            f[static_cast<int>(Phase::GlSubmit)] = renderer.last_times().submit_ms;
            phases.add(f);
            frame_ms.push_back(FramePhases::total(f) - f[static_cast<int>(Phase::Simulation)]);
        }
        report(state, phases, frame_ms, bench::process_cpu_ms() - cpu_start, renderer, "BM_LevelFrame");
        state.counters["triangles"] = static_cast<double>(level.triangle_count());
    }
}
BENCHMARK(BM_LevelFrame)
    ->ArgName("soldiers")
    ->Arg(20)
    ->Arg(50)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Soldiers in rows from 8 m to about 30 m ahead of the player's eye, across the view.
void place_soldiers_in_view(World& world, int count) {
    auto* starter = world.find_component<game_starter>();
    auto* waves = world.find_component<EnemyWaveSystem>();
    SceneObject* eye = world.main_camera();
    if (!starter || !waves || !eye || waves->EnemyToSpawn.empty()) return;
    for (const ObjectRef& e : waves->EnemySpawned)
        if (SceneObject* o = e.get()) o->destroy();
    waves->EnemySpawned.clear();
    Vec3 forward = eye->rotation() * Vec3{0, 0, 1};
    forward.y = 0;
    forward = forward.normalized();
    Vec3 right{forward.z, 0, -forward.x};
    Vec3 feet{eye->position().x, 0, eye->position().z};
    for (int i = 0; i < count; ++i) {
        int row = i / 5, column = i % 5;
        float depth = 8.f + row * 6.f;
        Vec3 at = feet + forward * depth + right * ((column - 2.f) * depth * 0.18f);
        SceneObject& enemy = world.instantiate(waves->EnemyToSpawn[i % waves->EnemyToSpawn.size()], at);
        enemy.set_rotation(Quat::look_rotation(-forward));
        waves->EnemySpawned.emplace_back(&enemy);
    }
}

// The level scene as the game runs it: World::step, World::build_draw_list, render, swap.
void BM_LevelSceneFrame(benchmark::State& state) {
    std::unique_ptr<SdlWindow> window = bench::open_window(state, "bench_render");
    if (!window) return;
    std::optional<FontFiles> fonts = bench::find_fonts(state, HOLDOUT_DATA);
    if (!fonts) return;
    std::unique_ptr<World> owned = bench::world_past_tutorials(HOLDOUT_DATA);
    World& world = *owned;
    {
        GlRenderer renderer(*window, HOLDOUT_DATA, *fonts);
        if (!renderer.ok()) return state.SkipWithError("renderer shaders did not build");
        world.input().set_screen_size(window->size_pixels());
        world.scenes().load(kLevelScene);
        world.step(1.0 / 60.0);
        if (auto* starter = world.find_component<game_starter>()) starter->start_the_game();
        place_soldiers_in_view(world, static_cast<int>(state.range(0)));
        auto* player = world.find_component<PlayerController>();
        DrawList frame;
        for (int i = 0; i < kWarmUpFrames; ++i) {
            world.step(1.0 / 60.0);
            world.build_draw_list(frame);
            renderer.render(frame);
            if (i == kWarmUpFrames - 1) save_shot_if_asked(renderer, state, "scene");
            window->swap();
        }
        std::vector<double> frame_ms;
        frame_ms.reserve(kMeasuredFrames);
        FramePhases phases;
        phases.reserve(kMeasuredFrames);
        double cpu_start = bench::process_cpu_ms();
        for (auto _ : state) {
            window->poll_events();
            window->feed_input(world.input(), true);
            if (player) player->heal(1000.f);  // the soldiers shoot; the run must not end in a defeat
            FramePhases::Frame f{};
            auto mark = std::chrono::steady_clock::now();
            world.step(1.0 / 60.0);
            f[static_cast<int>(Phase::Simulation)] = bench::ms_since(mark);
            world.build_draw_list(frame);
            f[static_cast<int>(Phase::DrawList)] = bench::ms_since(mark);
            renderer.render(frame);
            bench::ms_since(mark);
            window->swap();
            f[static_cast<int>(Phase::Swap)] = bench::ms_since(mark);
            f[static_cast<int>(Phase::VertexBuild)] = renderer.last_times().build_ms;
            f[static_cast<int>(Phase::GlSubmit)] = renderer.last_times().submit_ms;
            phases.add(f);
            frame_ms.push_back(FramePhases::total(f));
        }
        report(state, phases, frame_ms, bench::process_cpu_ms() - cpu_start, renderer, "BM_LevelSceneFrame");
        state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    }
}
BENCHMARK(BM_LevelSceneFrame)
    ->ArgName("soldiers")
    ->Arg(20)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
