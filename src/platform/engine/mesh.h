#pragma once
// Triangle meshes and the components that draw them: MeshRenderer and Camera.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"

namespace holdout {

struct Mesh {
    std::vector<Vec3> positions;  // three per triangle
    std::vector<Vec3> normals;    // one per position

    void add_triangle(Vec3 a, Vec3 b, Vec3 c);
    void add_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // a b c d counter-clockwise
    size_t triangle_count() const { return positions.size() / 3; }
    // Adds `other`, turned by `rotation` and then moved by `offset`: models built of parts.
    void append(const Mesh& other, Vec3 offset = {}, Quat rotation = {});

    // Low-poly primitives centred on the origin.
    static std::shared_ptr<const Mesh> box(Vec3 size);
    static std::shared_ptr<const Mesh> cylinder(float radius, float height, int sides = 8);
    static std::shared_ptr<const Mesh> sphere(float radius, int rings = 4, int sides = 8);
    static std::shared_ptr<const Mesh> plane(float width, float depth);
    // Upright, apex at +height / 2.
    static std::shared_ptr<const Mesh> cone(float radius, float height, int sides = 8);
};

class MeshRenderer final : public Component {
  public:
    std::shared_ptr<const Mesh> mesh;
    Color color;
    bool unlit = false;
    // Small moving meshes (soldiers, weapons) are merged into one draw by the renderer.
    bool dynamic = false;
};

class Camera final : public Component {
  public:
    float field_of_view = 60.f;  // vertical, degrees
    float near_plane = 0.1f;
    float far_plane = 500.f;
    Color clear_color = Color::rgba(150, 170, 190);
    Color fog_color = Color::rgba(150, 170, 190);
    float fog_start = 40.f, fog_end = 160.f;

    // The world ray through a screen point (pixels, y from the bottom).
    void screen_ray(Vec2 pixels, Vec2 screen_size, Vec3& origin, Vec3& direction) const;
};

// Adds the main camera's view and every active mesh renderer to `out`.
void collect_world(const class World& world, DrawList& out);

}  // namespace holdout
