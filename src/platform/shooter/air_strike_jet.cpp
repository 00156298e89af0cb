#include "platform/shooter/air_strike_jet.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shot_effects.h"

namespace holdout {

namespace {

constexpr uint32_t kGroundMask = layer_bit(layers::kGround) | layer_bit(layers::kObstacle);
constexpr float kFirstDrop = 0.1f;  // seconds after the start

std::shared_ptr<const Mesh> jet_mesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        Quat along_z = Quat::axis_angle({1, 0, 0}, 90.f);
        m->append(*Mesh::cylinder(0.6f, 8.f, 6), {}, along_z);                   // fuselage
        m->append(*Mesh::cone(0.6f, 2.f, 6), {0.f, 0.f, 5.f}, along_z);          // nose
        m->append(*Mesh::cylinder(0.45f, 0.6f, 6), {0.f, 0.f, -4.3f}, along_z);  // nozzle
        m->append(*Mesh::box({7.f, 0.12f, 2.2f}), {0.f, -0.1f, -0.4f});          // wings
        m->append(*Mesh::box({3.f, 0.1f, 1.f}), {0.f, 0.f, -3.4f});              // stabilisers
        m->append(*Mesh::box({0.12f, 1.6f, 1.4f}), {0.f, 1.f, -3.3f});           // fin
        return m;
    }();
    return mesh;
}

std::shared_ptr<const Mesh> canopy_mesh() {
    static const std::shared_ptr<const Mesh> mesh = Mesh::box({0.6f, 0.35f, 1.6f});
    return mesh;
}

std::shared_ptr<const Mesh> bomb_mesh() {
    static const std::shared_ptr<const Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->append(*Mesh::cylinder(0.12f, 0.7f, 6));
        m->append(*Mesh::box({0.36f, 0.04f, 0.04f}), {0.f, 0.33f, 0.f});
        m->append(*Mesh::box({0.04f, 0.04f, 0.36f}), {0.f, 0.33f, 0.f});
        return m;
    }();
    return mesh;
}

}  // namespace

void AirStrikeJet::start() {
    SceneObject& self = object();
    Vec3 f = self.rotation().forward();
    heading_ = Vec3{f.x, 0.f, f.z}.normalized();
    if (heading_.length_squared() < 0.5f) heading_ = {0, 0, 1};
    // Placed behind and below the player, facing him: the player stands at the target.
    target_ = self.position() + heading_ * approach_distance + Vec3{0.f, 2.f, 0.f};
    target_.y = ground_below(target_);
    cruise_y_ = target_.y + cruise_height;
    int most = std::clamp(max_bombs, 1, kMaxBombs);
    bomb_count_ = world().random().range(std::clamp(min_bombs, 1, most), most + 1);
    next_drop_at_ = kFirstDrop;
    if (auto* audio = self.get_component<AudioSource>()) audio->play_one_shot(AudioClip{"jet_flyby", 0.f});
}

float AirStrikeJet::ground_below(Vec3 p) const {
    Physics* physics = world().service<Physics>();
    RaycastHit hit;
    if (physics && physics->raycast(p + Vec3{0.f, 60.f, 0.f}, {0, -1, 0}, 120.f, hit, kGroundMask))
        return hit.point.y;
    return p.y;
}

void AirStrikeJet::update() {
    float dt = world().clock().delta_time();
    if (dt <= 0.f) return;
    age_ += dt;
    fly(dt);
    while (dropped_ < bomb_count_ && age_ >= next_drop_at_) {
        drop_bomb();
        next_drop_at_ += drop_interval;
    }
    move_bombs(dt);
    bool bombs_done = std::none_of(bombs_.begin(), bombs_.end(), [](const Bomb& b) { return b.falling; });
    if (age_ >= lifetime && dropped_ >= bomb_count_ && bombs_done) object().destroy();
}

void AirStrikeJet::fly(float dt) {
    SceneObject& self = object();
    Vec3 pos = self.position();
    float climb = std::clamp((cruise_y_ - pos.y) * 2.f, -climb_rate, climb_rate);
    Vec3 velocity = heading_ * speed + Vec3{0.f, climb, 0.f};
    self.set_position(pos + velocity * dt);
    self.set_rotation(Quat::look_rotation(velocity));
}

void AirStrikeJet::drop_bomb() {
    Random& random = world().random();
    float r = bomb_spread * std::sqrt(random.value());
    float a = random.range(0.f, 2.f * kPi);
    Vec3 to = target_ + Vec3{std::cos(a) * r, 0.f, std::sin(a) * r};
    to.y = ground_below(to);
    Bomb& bomb = bombs_[static_cast<size_t>(dropped_)];
    ++dropped_;
    bomb.from = object().position() - Vec3{0.f, 0.6f, 0.f};
    bomb.to = to;
    bomb.age = 0.f;
    bomb.falling = true;
    SceneObject& o = object().scene().create_object("bomb");
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = bomb_mesh();
    renderer.color = Color::rgba(48, 52, 44);
    renderer.dynamic = true;
    o.set_position(bomb.from);
    bomb.object = ObjectRef(&o);
}

void AirStrikeJet::move_bombs(float dt) {
    for (Bomb& bomb : bombs_) {
        if (!bomb.falling) continue;
        bomb.age += dt;
        float t = std::min(1.f, bomb.age / std::max(0.05f, bomb_fall_seconds));
        // Straight on across the ground, ever faster down: a fall, near enough.
        Vec3 at{bomb.from.x + (bomb.to.x - bomb.from.x) * t, bomb.from.y + (bomb.to.y - bomb.from.y) * t * t,
                bomb.from.z + (bomb.to.z - bomb.from.z) * t};
        if (SceneObject* o = bomb.object.get()) {
            o->set_position(at);
            o->set_rotation(Quat::look_rotation(bomb.to - bomb.from + Vec3{0.f, -9.f * t, 0.f}) *
                            Quat::axis_angle({1, 0, 0}, 90.f));
        }
        if (t >= 1.f) {
            bomb.falling = false;
            if (SceneObject* o = bomb.object.get()) o->destroy();
            detonate(bomb.to);
        }
    }
}

void AirStrikeJet::detonate(Vec3 point) {
    ++explosions_;
    ShotEffects::of(world()).explosion(point, blast_radius);
    if (auto* audio = object().get_component<AudioSource>()) audio->play_one_shot(explosion_clip_);
    Physics* physics = world().service<Physics>();
    if (!physics) return;
    physics->overlap_sphere(point, blast_radius, layer_bit(layers::kEnemy), nearby_);
    struck_.clear();
    for (Collider* c : nearby_) {
        auto* enemy = c->object().get_component_in_parent<EnemyDamage>();
        if (enemy && std::find(struck_.begin(), struck_.end(), enemy) == struck_.end())
            struck_.push_back(enemy);
    }
    for (EnemyDamage* enemy : struck_) {
        Vec3 body = enemy->object().position() + Vec3{0.f, 1.f, 0.f};
        float d = distance(body, point);
        float falloff = 1.f - 0.7f * std::clamp(d / blast_radius, 0.f, 1.f);
        Vec3 push = (body - point).normalized() + Vec3{0.f, 1.f, 0.f};
        enemy->apply_damage(blast_damage * falloff, false, push);
    }
}

void AirStrikeJet::on_destroy() {
    for (Bomb& bomb : bombs_)
        if (SceneObject* o = bomb.object.get()) o->destroy();
}

SceneObject& build_air_strike_jet(Scene& scene) {
    SceneObject& root = scene.create_object("air_strike_jet");
    auto& body = root.add_component<MeshRenderer>();
    body.mesh = jet_mesh();
    body.color = Color::rgba(120, 126, 132);
    body.dynamic = true;
    SceneObject& canopy = scene.create_object("canopy", &root);
    canopy.set_local_position({0.f, 0.55f, 2.4f});
    auto& glass = canopy.add_component<MeshRenderer>();
    glass.mesh = canopy_mesh();
    glass.color = Color::rgba(30, 40, 52);
    glass.dynamic = true;
    root.add_component<AirStrikeJet>();
    root.add_component<AudioSource>();
    return root;
}

ObjectTemplate air_strike_jet_template() {
    return [](Scene& scene) -> SceneObject& { return build_air_strike_jet(scene); };
}

}  // namespace holdout
