#include "scenes/level_world.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

namespace {

constexpr float kHalfSize = 56.f;  // the compound's walls stand this far from the centre

// A sun-baked compound: pale sand, grey concrete walls, clay-brick houses under dark roofs,
// wooden crates and sandbag lines. Textures carry the detail; colours tint them.
namespace colors {
constexpr Color ground = Color::rgba(255, 255, 255);
constexpr Color wall = Color::rgba(236, 232, 222);
constexpr Color building = Color::rgba(255, 246, 232);
constexpr Color roof = Color::rgba(92, 80, 70);
constexpr Color crate = Color::rgba(255, 250, 240);
constexpr Color sandbag = Color::rgba(255, 255, 255);
constexpr Color outskirts = Color::rgba(214, 200, 170);
constexpr Color doorway = Color::rgba(40, 34, 30);
}  // namespace colors

struct Surface {
    const char* texture;
    float uv_scale;  // repeats per metre
};

namespace surfaces {
constexpr Surface sand{"sand", 1.f / 6.f};
constexpr Surface concrete{"concrete", 1.f / 2.f};
constexpr Surface brick{"brick", 1.f / 2.5f};
constexpr Surface sandbags{"sandbags", 1.f / 1.2f};
}  // namespace surfaces

void dress(MeshRenderer& renderer, Surface surface) {
    renderer.texture = surface.texture;
    renderer.uv_scale = surface.uv_scale;
}

// A soft patch of shade on the ground around an object's footprint.
void cast_shadow(SceneObject& o, Vec2 footprint, float softness, float darkness) {
    auto& shadow = o.add_component<BlobShadow>();
    shadow.size = footprint;
    shadow.softness = softness;
    shadow.darkness = darkness;
}

SceneObject& solid(Scene& scene, SceneObject& parent, const std::string& name, Vec3 centre, Vec3 size,
                   Color color, Surface surface, int layer = layers::kObstacle) {
    SceneObject& o = scene.create_object(name, &parent);
    o.set_local_position(centre);
    o.set_layer(layer);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = Mesh::box(size);
    renderer.color = color;
    dress(renderer, surface);
    o.add_component<BoxCollider>().size = size;
    return o;
}

void building(Scene& scene, SceneObject& parent, int index, Vec3 centre, Vec3 size) {
    std::string name = fmt::format("building_{}", index);
    SceneObject& b = solid(scene, parent, name, centre + Vec3{0, size.y * 0.5f, 0}, size, colors::building,
                           surfaces::brick);
    cast_shadow(b, {size.x, size.z}, 1.6f, 0.4f);
    // A roof slab and a dark doorway give the boxes a read as houses from afar.
    SceneObject& roof = scene.create_object("roof", &b);
    roof.set_local_position({0, size.y * 0.5f + 0.15f, 0});
    auto& r = roof.add_component<MeshRenderer>();
    r.mesh = Mesh::box({size.x + 0.6f, 0.3f, size.z + 0.6f});
    r.color = colors::roof;
    dress(r, surfaces::concrete);
    SceneObject& door = scene.create_object("door", &b);
    door.set_local_position({0, -size.y * 0.5f + 1.1f, -size.z * 0.5f - 0.02f});
    auto& d = door.add_component<MeshRenderer>();
    d.mesh = Mesh::box({1.4f, 2.2f, 0.05f});
    d.color = colors::doorway;
}

void build_walls(Scene& scene, SceneObject& root) {
    const float h = 4.f, t = 1.2f, len = kHalfSize * 2 + t;
    const Surface s = surfaces::concrete;
    const Color c = colors::wall;
    // No blob shadows along the walls: strips the compound's length cost more to blend than
    // they add at its edge.
    solid(scene, root, "wall_north", {0, h / 2, kHalfSize}, {len, h, t}, c, s);
    solid(scene, root, "wall_south", {0, h / 2, -kHalfSize}, {len, h, t}, c, s);
    solid(scene, root, "wall_east", {kHalfSize, h / 2, 0}, {t, h, len}, c, s);
    solid(scene, root, "wall_west", {-kHalfSize, h / 2, 0}, {t, h, len}, c, s);
}

void build_cover(Scene& scene, SceneObject& root) {
    // Buildings and cover stand between the crossings of the spawn grid (every 15 units).
    const Vec3 houses[][2] = {
        {{22.5f, 0, 22.5f}, {9, 7, 9}},   {{-22.5f, 0, 22.5f}, {9, 5, 11}}, {{-22.5f, 0, -22.5f}, {9, 6, 9}},
        {{22.5f, 0, -22.5f}, {10, 8, 9}}, {{7.5f, 0, 37.5f}, {9, 5, 9}},    {{-37.5f, 0, -7.5f}, {9, 5, 9}},
        {{37.5f, 0, 7.5f}, {9, 6, 9}},
    };
    int index = 0;
    for (const auto& h : houses) building(scene, root, index++, h[0], h[1]);
    const Vec3 crates[] = {{7.5f, 0, -7.5f},    {-7.5f, 0, 7.5f},  {-7.5f, 0, -37.5f}, {37.5f, 0, -37.5f},
                           {-37.5f, 0, 37.5f},  {7.5f, 0, -22.5f}, {-7.5f, 0, 22.5f},  {37.5f, 0, 37.5f},
                           {-37.5f, 0, -37.5f}, {22.5f, 0, 7.5f}};
    // Each crate face shows one whole crate side: the texture spans the crate's edge.
    constexpr Surface big_crate{"planks", 1.f / 1.6f};
    constexpr Surface small_crate{"planks", 1.f};
    index = 0;
    for (Vec3 c : crates) {
        SceneObject& crate = solid(scene, root, fmt::format("crate_{}", index), c + Vec3{0, 0.8f, 0},
                                   {1.6f, 1.6f, 1.6f}, colors::crate, big_crate);
        cast_shadow(crate, {1.6f, 1.6f}, 0.7f, 0.5f);
        // A second, smaller crate on every other stack.
        if (index++ % 2 == 0)
            solid(scene, root, fmt::format("crate_top_{}", index), c + Vec3{0.2f, 2.1f, 0.1f},
                  {1.0f, 1.0f, 1.0f}, colors::crate, small_crate);
    }
    const Vec3 sandbags[][2] = {{{0, 0, 22.5f}, {8, 1.2f, 0.8f}},  {{0, 0, -22.5f}, {8, 1.2f, 0.8f}},
                                {{22.5f, 0, 0}, {0.8f, 1.2f, 8}},  {{-22.5f, 0, 0}, {0.8f, 1.2f, 8}},
                                {{-7.5f, 0, 45}, {6, 1.2f, 0.8f}}, {{45, 0, -7.5f}, {0.8f, 1.2f, 6}}};
    index = 0;
    for (const auto& s : sandbags) {
        SceneObject& line = solid(scene, root, fmt::format("sandbags_{}", index++),
                                  s[0] + Vec3{0, s[1].y / 2, 0}, s[1], colors::sandbag, surfaces::sandbags);
        cast_shadow(line, {s[1].x, s[1].z}, 0.6f, 0.45f);
    }
}

ObjectRef marker(Scene& scene, SceneObject& parent, const std::string& name, Vec3 position, float yaw) {
    SceneObject& o = scene.create_object(name, &parent);
    o.set_local_position(position);
    o.set_local_rotation(Quat::euler(0, yaw));
    return ObjectRef(&o);
}

}  // namespace

LevelWorld build_level_world(Scene& scene, const GameConfig& config) {
    LevelWorld level;
    SceneObject& root = scene.create_object("compound");
    solid(scene, root, "ground", {0, -0.5f, 0}, {kHalfSize * 2, 1, kHalfSize * 2}, colors::ground,
          surfaces::sand, layers::kGround);
    // The land beyond the walls, a little below the compound's ground and round it only: under
    // the ground it would cost a depth test for every pixel of the ground in view.
    SceneObject& outskirts = scene.create_object("outskirts", &root);
    outskirts.set_local_position({0, -0.05f, 0});
    auto& o = outskirts.add_component<MeshRenderer>();
    o.mesh = Mesh::square_ring(600, kHalfSize * 2);
    o.color = colors::outskirts;
    dress(o, {"sand", 1.f / 10.f});
    build_walls(scene, root);
    build_cover(scene, root);

    SceneObject& points = scene.create_object("spawn_points");
    int index = 0;
    // A player placed on a spawn point faces the middle of the compound, not the nearest wall.
    for (Vec3 p : config.spawn_points) {
        float yaw = (p.x == 0.f && p.z == 0.f) ? 0.f : std::atan2(-p.x, -p.z) / kDegToRad;
        level.spawn_points.push_back(marker(scene, points, fmt::format("spawn_{}", index++), p, yaw));
    }
    level.first_level_pos = marker(scene, points, "first_level_player", config.player.first_level_position,
                                   config.player.first_level_yaw);
    level.first_level_enemy_pos = marker(scene, points, "first_level_enemy",
                                         config.first_level_enemy.position, config.first_level_enemy.yaw);
    compound_bounds(level.bounds_min, level.bounds_max);
    return level;
}

void compound_bounds(Vec3& min, Vec3& max) {
    min = {-kHalfSize, 0, -kHalfSize};
    max = {kHalfSize, 0, kHalfSize};
}

}  // namespace holdout
