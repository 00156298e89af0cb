#include "platform/shooter/soldier.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/hit_flinch.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

namespace {

constexpr Color kSkin = Color::rgba(196, 148, 110);
constexpr Color kGunMetal = Color::rgba(30, 31, 33);

Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

// Sand lies near 0.7 in luminance: a uniform kept at or below kMaxUniformLuminance stands out
// from it at any distance, whatever its hue.
Color readable_uniform(Color uniform) {
    float lum = luminance(uniform);
    if (lum <= kMaxUniformLuminance) return uniform;
    return shade(uniform, kMaxUniformLuminance / lum);
}

namespace {

std::shared_ptr<const Mesh> boxes(std::initializer_list<std::pair<Vec3, Vec3>> parts) {
    auto m = std::make_shared<Mesh>();
    for (const auto& [size, offset] : parts) m->append(*Mesh::box(size), offset);
    return m;
}

// Shapes shared by every soldier: built once, read by the renderer only.
struct SoldierMeshes {
    std::shared_ptr<const Mesh> leg =
        boxes({{{0.17f, 0.8f, 0.2f}, {0.f, -0.4f, 0.f}}, {{0.18f, 0.12f, 0.28f}, {0.f, -0.84f, 0.04f}}});
    std::shared_ptr<const Mesh> torso =
        boxes({{{0.46f, 0.6f, 0.26f}, {}}, {{0.34f, 0.2f, 0.08f}, {0.f, -0.05f, 0.16f}}});
    std::shared_ptr<const Mesh> arm = boxes({{{0.13f, 0.6f, 0.13f}, {0.f, -0.3f, 0.f}}});
    std::shared_ptr<const Mesh> head = Mesh::sphere(0.13f, 4, 6);
    std::shared_ptr<const Mesh> helmet = boxes({{{0.3f, 0.1f, 0.32f}, {}}});
    std::shared_ptr<const Mesh> rifle =
        boxes({{{0.07f, 0.1f, 0.75f}, {}}, {{0.05f, 0.16f, 0.06f}, {0.f, -0.12f, 0.06f}}});
};

const SoldierMeshes& meshes() {
    static const SoldierMeshes shared;
    return shared;
}

struct PartLayout {
    std::string_view name;
    Vec3 position;              // of the pivot, from the feet
    float pitch;                // degrees about x at rest
    Vec3 box_size, box_center;  // collider, in the part's frame
};

SceneObject& part(Scene& scene, SceneObject& root, const PartLayout& layout, std::shared_ptr<const Mesh> mesh,
                  Color color) {
    SceneObject& o = scene.create_object(std::string(layout.name), &root);
    o.set_local_position(layout.position);
    o.set_local_rotation(Quat::axis_angle({1, 0, 0}, layout.pitch));
    o.set_layer(layers::kEnemy);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.color = color;
    renderer.dynamic = true;
    auto& body = o.add_component<Rigidbody>();
    body.is_kinematic = true;
    body.drag = 0.4f;
    if (layout.box_size.x > 0.f) {
        auto& box = o.add_component<BoxCollider>();
        box.size = layout.box_size;
        box.center = layout.box_center;
    }
    return o;
}

}  // namespace

SceneObject& build_soldier(Scene& scene, const EnemyTemplate& tmpl) {
    const SoldierMeshes& m = meshes();
    SceneObject& root = scene.create_object(tmpl.name.empty() ? "soldier" : tmpl.name);
    root.set_tag(std::string(tags::kFlesh));
    root.set_layer(layers::kEnemy);

    // Head, torso, arms and legs each in a tone of their own, so the body reads part by part.
    Color uniform = readable_uniform(tmpl.uniform);
    Color trousers = shade(uniform, 0.72f);
    Color sleeves = shade(uniform, 0.88f);
    part(scene, root, {"torso", {0.f, 1.2f, 0.f}, 0.f, {0.46f, 0.6f, 0.3f}, {0.f, 0.f, 0.02f}}, m.torso,
         uniform);
    SceneObject& head = part(scene, root, {"head", {0.f, 1.66f, 0.f}, 0.f, {}, {}}, m.head, kSkin);
    head.add_component<SphereCollider>().radius = 0.14f;
    part(scene, root, {"helmet", {0.f, 1.77f, 0.f}, 0.f, {0.3f, 0.1f, 0.32f}, {}}, m.helmet,
         shade(uniform, 0.5f));
    part(scene, root, {names::kArmLeft, {-0.3f, 1.45f, 0.f}, -50.f, {0.13f, 0.6f, 0.13f}, {0.f, -0.3f, 0.f}},
         m.arm, sleeves);
    part(scene, root, {names::kArmRight, {0.3f, 1.45f, 0.f}, -65.f, {0.13f, 0.6f, 0.13f}, {0.f, -0.3f, 0.f}},
         m.arm, sleeves);
    part(scene, root, {names::kLegLeft, {-0.11f, 0.9f, 0.f}, 0.f, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.02f}},
         m.leg, trousers);
    part(scene, root, {names::kLegRight, {0.11f, 0.9f, 0.f}, 0.f, {0.18f, 0.9f, 0.22f}, {0.f, -0.45f, 0.02f}},
         m.leg, trousers);
    SceneObject& rifle =
        part(scene, root, {names::kSoldierRifle, {0.14f, 1.28f, 0.42f}, 0.f, {0.07f, 0.14f, 0.75f}, {}},
             m.rifle, kGunMetal);

    // Only marks the muzzle: the flash seen there is the shot effects' star.
    SceneObject& flash = scene.create_object(std::string(names::kMuzzleFlash), &rifle);
    flash.set_local_position({0.f, 0.01f, 0.43f});
    flash.set_active(false);

    // A soft patch of shade under the feet sets the soldier on the ground at any distance.
    auto& shadow = root.add_component<BlobShadow>();
    shadow.size = {0.3f, 0.2f};
    shadow.softness = 0.4f;
    shadow.darkness = 0.5f;

    auto& ai = root.add_component<EnemyAI>();
    ai.stats = tmpl;
    auto& damage = root.add_component<EnemyDamage>();
    damage.hit_points = tmpl.hit_points;
    root.add_component<AudioSource>();
    root.add_component<HitFlinch>();
    return root;
}

ObjectTemplate soldier_template(EnemyTemplate tmpl) {
    return [tmpl = std::move(tmpl)](Scene& scene) -> SceneObject& { return build_soldier(scene, tmpl); };
}

}  // namespace holdout
