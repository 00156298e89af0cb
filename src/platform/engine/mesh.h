#pragma once
// Triangle meshes and the components that draw them: MeshRenderer and Camera.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"

namespace holdout {

struct Mesh {
    std::vector<Vec3> positions;  // three per triangle
    std::vector<Vec3> normals;    // one per position
    std::vector<Vec2> uvs;        // one per position, in metres along the surface; may be empty

    void add_triangle(Vec3 a, Vec3 b, Vec3 c);
    void add_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // a b c d counter-clockwise
    size_t triangle_count() const { return positions.size() / 3; }
    // Adds `other`, turned by `rotation` and then moved by `offset`: models built of parts.
    void append(const Mesh& other, Vec3 offset = {}, Quat rotation = {});

    // Low-poly primitives centred on the origin, with texture coordinates in metres: a texture
    // drawn with a scale of 1 repeats every metre, on every face the same way up.
    static std::shared_ptr<const Mesh> box(Vec3 size);
    static std::shared_ptr<const Mesh> cylinder(float radius, float height, int sides = 8);
    static std::shared_ptr<const Mesh> sphere(float radius, int rings = 4, int sides = 8);
    static std::shared_ptr<const Mesh> plane(float width, float depth);
    // A flat square, facing up, `outer` wide, with a square hole `inner` wide in its middle.
    static std::shared_ptr<const Mesh> square_ring(float outer, float inner);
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
    // A texture under data/textures/ by name ("sand" is sand.png), tinted by `color`; "" for none.
    // Only meshes that are not dynamic show it.
    std::string texture;
    float uv_scale = 1.f;  // repeats of the texture per metre
};

// A soft dark patch on the ground under the object, standing in for its shadow.
class BlobShadow final : public Component {
  public:
    Vec2 size{0.4f, 0.4f};   // metres along the object's own x and z: the evenly dark core
    float softness = 0.4f;   // metres beyond the core over which it fades out
    float darkness = 0.45f;  // 0 … 1, at the core
    float ground_height = 0.f;
};

class Camera final : public Component {
  public:
    float field_of_view = 60.f;  // vertical, degrees
    float near_plane = 0.1f;
    float far_plane = 500.f;
    Color clear_color = Color::rgba(150, 170, 190);
    Color fog_color = Color::rgba(150, 170, 190);
    float fog_start = 40.f, fog_end = 160.f;
    // A sky fading from the fog colour at the horizon to `zenith_color` overhead, with the sun
    // where the light comes from; without it the clear colour fills the background.
    bool draw_sky = false;
    Color zenith_color = Color::rgba(86, 138, 206);

    // The world ray through a screen point (pixels, y from the bottom).
    void screen_ray(Vec2 pixels, Vec2 screen_size, Vec3& origin, Vec3& direction) const;
};

// Adds the main camera's view and every active mesh renderer to `out`.
void collect_world(const class World& world, DrawList& out);

}  // namespace holdout
