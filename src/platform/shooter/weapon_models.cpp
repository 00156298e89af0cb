/*
 * Builds the first-person weapon models from boxes and cylinders. A recipe chosen from the stats
 * fills two shapes, one per colour, and gives the muzzle point and the place where the model is
 * held. build_weapon_model() then hangs the two meshes and a muzzle marker under the eye, adds the
 * Weapon and leaves the model inactive. In the recipes z runs forward to the muzzle and y up,
 * measured from the model's origin.
 */
#include "platform/shooter/weapon_models.h"

#include <string>

#include "platform/engine/mesh.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/shooter_names.h"

namespace holdout {

namespace {

constexpr Color kMetal = Color::rgba(42, 44, 48);
constexpr Color kFurniture = Color::rgba(70, 58, 44);
constexpr Color kBlade = Color::rgba(176, 180, 186);

// Parts of one colour, merged into one mesh.
class Shape {
  public:
    Shape& box(Vec3 size, Vec3 at, Quat turn = {}) {
        mesh_->append(*Mesh::box(size), at, turn);
        return *this;
    }
    // A cylinder lying along z.
    Shape& tube(float radius, float length, Vec3 at) {
        mesh_->append(*Mesh::cylinder(radius, length, 6), at, Quat::axis_angle({1, 0, 0}, 90.f));
        return *this;
    }
    // Hands out the mesh itself, not a copy, so a part added afterwards would also change what was
    // handed out.
    std::shared_ptr<const Mesh> done() { return mesh_; }

  private:
    // Copying a Shape copies this pointer, so both copies would append to the same mesh.
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

void add_part(Scene& scene, SceneObject& model, const char* name, std::shared_ptr<const Mesh> mesh,
              Color color) {
    // Each colour gets a child object of its own, as a MeshRenderer holds a single colour.
    SceneObject& o = scene.create_object(name, &model);
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.color = color;
    renderer.dynamic = true;
}

struct Model {
    Shape metal, furniture;
    Vec3 muzzle;
    Vec3 hold{0.2f, -0.2f, 0.42f};  // from the eye: low and to the right
};

Model rifle() {
    Model m;
    m.metal.box({0.06f, 0.09f, 0.42f}, {})
        .tube(0.014f, 0.3f, {0.f, 0.015f, 0.36f})
        .box({0.045f, 0.14f, 0.07f}, {0.f, -0.1f, 0.08f}, Quat::axis_angle({1, 0, 0}, 12.f))
        .box({0.02f, 0.035f, 0.05f}, {0.f, 0.06f, 0.02f});
    m.furniture.box({0.05f, 0.08f, 0.2f}, {0.f, -0.025f, -0.29f})
        .box({0.04f, 0.1f, 0.05f}, {0.f, -0.08f, -0.1f});
    // Just past the barrel's end and on its axis: the tube is centred at 0.36 and 0.3 long, so it
    // ends at 0.51.
    m.muzzle = {0.f, 0.015f, 0.52f};
    return m;
}

Model pistol() {
    Model m;
    m.metal.box({0.04f, 0.05f, 0.2f}, {0.f, 0.03f, 0.05f}).tube(0.01f, 0.03f, {0.f, 0.035f, 0.16f});
    m.furniture.box({0.035f, 0.11f, 0.05f}, {0.f, -0.045f, -0.02f}, Quat::axis_angle({1, 0, 0}, -15.f));
    m.muzzle = {0.f, 0.035f, 0.18f};
    m.hold = {0.16f, -0.17f, 0.36f};
    return m;
}

Model shotgun() {
    Model m;
    m.metal.box({0.06f, 0.08f, 0.3f}, {}).tube(0.02f, 0.45f, {0.f, 0.02f, 0.36f});
    m.furniture.box({0.055f, 0.05f, 0.14f}, {0.f, -0.03f, 0.3f})
        .box({0.05f, 0.085f, 0.22f}, {0.f, -0.03f, -0.25f});
    // The barrel ends at 0.36 + 0.225 = 0.585. Change its length or place and this point must move
    // with it.
    m.muzzle = {0.f, 0.02f, 0.6f};
    return m;
}

Model sniper() {
    Model m;
    // The second, wider tube lies above the body: its underside is at 0.075 - 0.026 = 0.049, clear
    // of the body's top at 0.04.
    m.metal.box({0.05f, 0.08f, 0.5f}, {})
        .tube(0.012f, 0.45f, {0.f, 0.012f, 0.46f})
        .tube(0.026f, 0.22f, {0.f, 0.075f, 0.02f})
        .box({0.04f, 0.1f, 0.06f}, {0.f, -0.08f, 0.08f});
    m.furniture.box({0.05f, 0.09f, 0.24f}, {0.f, -0.03f, -0.35f});
    m.muzzle = {0.f, 0.012f, 0.7f};
    return m;
}

Model knife() {
    Model m;
    m.metal.box({0.008f, 0.032f, 0.17f}, {0.f, 0.f, 0.13f});
    // The thin second box sits at z 0.05, where the handle ends and the blade begins, and covers
    // the joint. No muzzle is set, as a knife gets no marker.
    m.furniture.box({0.03f, 0.036f, 0.1f}, {}).box({0.05f, 0.05f, 0.012f}, {0.f, 0.f, 0.05f});
    // Higher than a gun: the blade is short, and lower it would slip under the screen's edge.
    m.hold = {0.17f, -0.15f, 0.36f};
    return m;
}

// The knife flag wins over the id, and an unknown id gets the rifle, just as the shot sound does
// in the weapon's own code.
Model model_for(const WeaponStats& stats) {
    if (stats.knife) return knife();
    if (stats.id == "pistol") return pistol();
    if (stats.id == "shotgun") return shotgun();
    if (stats.id == "sniper") return sniper();
    return rifle();
}

}  // namespace

Weapon& build_weapon_model(Scene& scene, SceneObject& eye, const WeaponStats& stats) {
    Model m = model_for(stats);
    SceneObject& model = scene.create_object(stats.id.empty() ? "weapon" : stats.id, &eye);
    model.set_local_position(m.hold);
    add_part(scene, model, "body", m.metal.done(), stats.knife ? kBlade : kMetal);
    add_part(scene, model, "furniture", m.furniture.done(), stats.knife ? kMetal : kFurniture);
    if (!stats.knife) {
        // Only marks the muzzle: the flash seen there is the shot effects' star.
        SceneObject& flash = scene.create_object(std::string(names::kMuzzleFlash), &model);
        // shoot() starts its tracers and flash from this child's position, and would fall back to
        // the model's origin without it.
        flash.set_local_position(m.muzzle);
        flash.set_active(false);
    }
    // Added after the marker, because awake() looks that child up by name and keeps the reference.
    auto& weapon = model.add_component<Weapon>();
    weapon.stats = stats;
    // Holstered until the weapon manager draws it.
    model.set_active(false);
    return weapon;
}

std::vector<Ref<Weapon>> build_weapon_models(Scene& scene, SceneObject& eye,
                                             const std::vector<WeaponStats>& weapons) {
    std::vector<Ref<Weapon>> built;
    built.reserve(weapons.size());
    // One entry for each of the stats, in the same order, so an index means the same weapon in
    // both lists.
    for (const WeaponStats& stats : weapons) built.emplace_back(&build_weapon_model(scene, eye, stats));
    return built;
}

}  // namespace holdout
