/*
 * Flies the jet over the soldiers and steers its bombs down to them. start() fixes the heading,
 * cruise height and number of bombs; update() then moves the jet, releases the bombs that are due
 * and carries the falling ones to the ground, where detonate() shares out the damage. aims_
 * remembers how many bombs each soldier was given, so that they spread out.
 */
#include "platform/shooter/air_strike_jet.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio_source.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/enemy_damage.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_names.h"
#include "platform/shooter/shot_effects.h"

namespace holdout {

namespace {

constexpr uint32_t kGroundMask = layer_bit(layers::kGround) | layer_bit(layers::kObstacle);
constexpr float kSafetyMargin = 0.5f;  // metres beyond the safe radius that a pushed-out bomb lands

float flat_distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Built on the first call and shared by later jets. The quarter turn about x lays parts made along
// y along the flight axis z.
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
    // Placed behind and below the player, facing him: without a player, that spot is the centre.
    start_point_ = self.position();
    fallback_centre_ = start_point_ + heading_ * approach_distance + Vec3{0.f, 2.f, 0.f};
    // Keeps the maximum within the slots of bombs_ and the minimum no higher than the maximum: 10
    // and 6 become 6 and 6.
    int most = std::clamp(max_bombs, 1, kMaxBombs);
    bomb_count_ = world().random().range(std::clamp(min_bombs, 1, most), most + 1);
    // Needs start_point_, fallback_centre_ and bomb_count_, so it comes after them.
    head_for_the_soldiers();
    Vec3 feet = player_feet();
    // Taken once, from the ground under the player, so the jet holds one height over uneven
    // terrain.
    cruise_y_ = ground_below(feet) + cruise_height;
    next_drop_at_ = first_drop;
    if (auto* audio = self.get_component<AudioSource>()) audio->play_one_shot(AudioClip{"jet_flyby", 0.f});
}

// Turns the flight towards the mean place of the soldiers first in line, one per planned bomb. The
// earlier heading stays when there are none or their mean lies within a metre of the start.
void AirStrikeJet::head_for_the_soldiers() {
    std::vector<ObjectRef> soldiers = soldiers_by_priority();
    size_t n = std::min(soldiers.size(), static_cast<size_t>(bomb_count_));
    if (n == 0) return;
    Vec3 sum;
    for (size_t i = 0; i < n; ++i) sum = sum + soldiers[i]->position();
    Vec3 towards = sum * (1.f / static_cast<float>(n)) - start_point_;
    towards.y = 0.f;
    if (towards.length_squared() > 1.f) heading_ = towards.normalized();
}

Vec3 AirStrikeJet::player_feet() const {
    if (SceneObject* player = world().find_with_tag(tags::kPlayer).get()) return player->position();
    return fallback_centre_;
}

// Searches from 60 m above the point to 60 m below it, obstacles included, so a roof counts as
// ground. With no hit, the point's own height is returned.
float AirStrikeJet::ground_below(Vec3 p) const {
    Physics* physics = world().service<Physics>();
    RaycastHit hit;
    if (physics && physics->raycast(p + Vec3{0.f, 60.f, 0.f}, {0, -1, 0}, 120.f, hit, kGroundMask))
        return hit.point.y;
    return p.y;
}

// Built afresh on each call, so deaths and the player's steps count at once. With the default
// radii, soldiers closer than 7.5 m to the player are left out: a bomb kept 15.5 m away reaches
// only 8 m back.
std::vector<ObjectRef> AirStrikeJet::soldiers_by_priority() const {
    struct Ranked {
        ObjectRef soldier;
        bool players_half;
        float distance;
    };
    Vec3 feet = player_feet();
    Vec3 side = feet - compound_centre;
    std::vector<Ranked> ranked;
    for (const ObjectRef& o : world().find_all_with_tag(tags::kFlesh)) {
        auto* damage = o->get_component<EnemyDamage>();
        if (!damage || damage->is_dead()) continue;
        // So close to the player that no blast outside the safe radius reaches him.
        if (flat_distance(o->position(), feet) < safe_radius + kSafetyMargin - blast_radius) continue;
        Vec3 from_centre = o->position() - compound_centre;
        // The dot product is zero or more on the player's side of the centre. If he stands exactly
        // there it is zero for all, and distance alone decides.
        bool mine = from_centre.x * side.x + from_centre.z * side.z >= 0.f;
        ranked.push_back({o, mine, distance(o->position(), feet)});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.players_half != b.players_half) return a.players_half;
        return a.distance < b.distance;
    });
    std::vector<ObjectRef> out;
    for (Ranked& r : ranked) out.push_back(std::move(r.soldier));
    return out;
}

// Hands out bombs in rounds: with five bombs, soldiers A, B and C get A, B, C, A, B while their
// order holds. The choice is counted at once, so each call uses up a turn.
ObjectRef AirStrikeJet::next_target() {
    // The first soldier in priority that has had the fewest bombs: one each, then round again.
    Aim* best = nullptr;
    ObjectRef chosen;
    int fewest = 0;
    for (const ObjectRef& soldier : soldiers_by_priority()) {
        auto it =
            std::find_if(aims_.begin(), aims_.end(), [&](const Aim& a) { return a.soldier == soldier; });
        int bombs = it == aims_.end() ? 0 : it->bombs;
        if (chosen && bombs >= fewest) continue;
        chosen = soldier;
        fewest = bombs;
        // Stays valid because aims_ grows only below, and only when this pointer is null.
        best = it == aims_.end() ? nullptr : &*it;
        if (bombs == 0) break;
    }
    if (!chosen) return {};
    if (best) {
        ++best->bombs;
    } else {
        aims_.push_back({chosen, 1});
    }
    return chosen;
}

// Moves a point too near the player out along its own bearing: 5 m away becomes 15.5 m with the
// default radius. A point at his feet has no bearing, so it goes along the jet's heading.
Vec3 AirStrikeJet::outside_safe_radius(Vec3 point) const {
    Vec3 feet = player_feet();
    Vec3 away{point.x - feet.x, 0.f, point.z - feet.z};
    float d = away.length();
    float keep = safe_radius + kSafetyMargin;
    if (d >= keep) return point;
    Vec3 along = d > 1e-3f ? away * (1.f / d) : heading_;
    Vec3 pushed = feet + along * keep;
    pushed.y = ground_below(pushed);
    return pushed;
}

void AirStrikeJet::update() {
    float dt = world().clock().delta_time();
    if (dt <= 0.f) return;
    age_ += dt;
    fly(dt);
    // A long frame releases each bomb that fell due in it: by default, a first frame ending at 0.9
    // s drops those of 0.6, 0.72 and 0.84 s.
    while (dropped_ < bomb_count_ && age_ >= next_drop_at_) {
        drop_bomb();
        next_drop_at_ += drop_interval;
    }
    move_bombs(dt);
    bool bombs_done = std::none_of(bombs_.begin(), bombs_.end(), [](const Bomb& b) { return b.falling; });
    // Waits for the last blast, since destroying the jet also removes bombs still in the air.
    if (age_ >= lifetime && dropped_ >= bomb_count_ && bombs_done) object().destroy();
}

void AirStrikeJet::fly(float dt) {
    SceneObject& self = object();
    Vec3 pos = self.position();
    // Climbs at twice the missing height per second, within climb_rate: by default 20 m below
    // gives the full 30 m/s and 5 m below gives 10, so the jet levels off smoothly.
    float climb = std::clamp((cruise_y_ - pos.y) * 2.f, -climb_rate, climb_rate);
    Vec3 velocity = heading_ * speed + Vec3{0.f, climb, 0.f};
    self.set_position(pos + velocity * dt);
    self.set_rotation(Quat::look_rotation(velocity));
}

void AirStrikeJet::drop_bomb() {
    Bomb& bomb = bombs_[static_cast<size_t>(dropped_)];
    bomb.target = next_target();
    bomb.from = object().position() - Vec3{0.f, 0.6f, 0.f};
    // With no soldier left, the bomb falls ahead along the flight, clear of the player.
    Vec3 ahead = player_feet() + heading_ * (safe_radius + kSafetyMargin + idle_bomb_gap * (1.f + dropped_));
    // By default a first bomb without a target lands 21.5 m ahead of the player, a second 27.5 m.
    // For a bomb with a target, follow_target() replaces this point while a soldier is left.
    bomb.to = Vec3{ahead.x, ground_below(ahead), ahead.z};
    bomb.age = 0.f;
    bomb.falling = true;
    ++dropped_;
    SceneObject& o = object().scene().create_object("bomb");
    auto& renderer = o.add_component<MeshRenderer>();
    renderer.mesh = bomb_mesh();
    renderer.color = Color::rgba(48, 52, 44);
    renderer.dynamic = true;
    o.set_position(bomb.from);
    bomb.object = ObjectRef(&o);
}

void AirStrikeJet::follow_target(Bomb& bomb) {
    if (!bomb.target) return;
    auto* damage = bomb.target->get_component<EnemyDamage>();
    // A soldier who died on the way leaves the bomb to the next one in line.
    if (!damage || damage->is_dead()) {
        bomb.target = next_target();
        // The bomb then goes on to the last spot it was aimed at.
        if (!bomb.target) return;
    }
    Vec3 at = bomb.target->position();
    bomb.to = {at.x, ground_below(at), at.z};
}

void AirStrikeJet::move_bombs(float dt) {
    for (Bomb& bomb : bombs_) {
        if (!bomb.falling) continue;
        bomb.age += dt;
        follow_target(bomb);
        // Halfway through the fall t is 0.5: half the ground distance is covered but only a
        // quarter of the height. The path is worked out from both ends each time, so it still ends
        // on a target that moves.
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
            // Checked at impact, against where the player stands now. Only this call applies the
            // safe radius; a direct detonate() goes off exactly where told.
            detonate(outside_safe_radius(bomb.to));
        }
    }
}

void AirStrikeJet::detonate(Vec3 point) {
    blasts_.push_back(point);
    ShotEffects::of(world()).explosion(point, blast_radius);
    if (auto* audio = object().get_component<AudioSource>()) audio->play_one_shot(explosion_clip_);
    Physics* physics = world().service<Physics>();
    if (!physics) return;
    physics->overlap_sphere(point, blast_radius, layer_bit(layers::kEnemy), nearby_);
    struck_.clear();
    // A soldier may have several colliders in reach; listing him once makes a blast hurt him once.
    for (Collider* c : nearby_) {
        auto* enemy = c->object().get_component_in_parent<EnemyDamage>();
        if (enemy && std::find(struck_.begin(), struck_.end(), enemy) == struck_.end())
            struck_.push_back(enemy);
    }
    for (EnemyDamage* enemy : struck_) {
        Vec3 body = enemy->object().position() + Vec3{0.f, 1.f, 0.f};
        float d = distance(body, point);
        // By default the 300 damage at the centre becomes 195 at 4 m and 90 at 8 m. The clamp
        // keeps that minimum when a collider is in reach but the body point lies farther out.
        float falloff = 1.f - 0.7f * std::clamp(d / blast_radius, 0.f, 1.f);
        Vec3 push = (body - point).normalized() + Vec3{0.f, 1.f, 0.f};
        enemy->apply_damage(blast_damage * falloff, false, push);
    }
}

void AirStrikeJet::on_destroy() {
    // Bombs are objects of their own, not children of the jet, so they would be left hanging in
    // the air.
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
    // start() and detonate() look for this source on the jet's own object and play nothing without
    // it.
    root.add_component<AudioSource>();
    return root;
}

ObjectTemplate air_strike_jet_template() {
    return [](Scene& scene) -> SceneObject& { return build_air_strike_jet(scene); };
}

}  // namespace holdout
