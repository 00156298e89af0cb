/*
 * Builds triangle meshes for simple shapes and turns the scene into a list of things to draw.
 * Triangles do not share corners, so each keeps its own flat normal; the shapes add texture
 * coordinates last, because these are worked out from the finished positions and normals.
 * Collecting the world starts from the main camera, then appends the enabled meshes and blob
 * shadows. Mesh items point into the mesh's own arrays, so those meshes must stay alive and
 * unchanged until the list has been drawn.
 */
#include "platform/engine/mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace holdout {

void Mesh::add_triangle(Vec3 a, Vec3 b, Vec3 c) {
    // The corner order decides which way the face points: swapping two corners flips the normal.
    // Three corners in a line give a zero normal.
    Vec3 n = cross(b - a, c - a).normalized();
    for (Vec3 p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
    }
}

void Mesh::add_quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Split along the a-c diagonal; each half gets its own normal, so the four corners should lie
    // in one plane for an even face.
    add_triangle(a, b, c);
    add_triangle(a, c, d);
}

void Mesh::append(const Mesh& other, Vec3 offset, Quat rotation) {
    // Coordinates stay one per position once either side has them; a part without gets zeros.
    bool with_uvs = !uvs.empty() || !other.uvs.empty();
    // Has to come before any position is added: the vertices already here are padded with zeros,
    // and the new ones then line up by index.
    if (with_uvs) uvs.resize(positions.size());
    positions.reserve(positions.size() + other.positions.size());
    normals.reserve(normals.size() + other.normals.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        // `offset` is in this mesh's axes and is not turned by `rotation`.
        positions.push_back(rotation * other.positions[i] + offset);
        normals.push_back(i < other.normals.size() ? rotation * other.normals[i] : Vec3{0, 1, 0});
        if (with_uvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
    }
}

namespace {

// Texture coordinates of a flat face in metres, projected along its normal's main axis from the
// corner `low` of the shape's bounds, upright on walls: v grows downwards from `high`.
Vec2 planar_uv(Vec3 p, Vec3 n, Vec3 low, Vec3 high) {
    float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    // On a tie y wins over x, and x over z. On a cube of side 2, the top corner (1, 1, 1) with
    // `low` (-1, -1, -1) gets (2, 2).
    if (ay >= ax && ay >= az) return {p.x - low.x, p.z - low.z};
    if (ax >= az) return {p.z - low.z, high.y - p.y};
    return {p.x - low.x, high.y - p.y};
}

void add_planar_uvs(Mesh& m, Vec3 low, Vec3 high) {
    m.uvs.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i)
        m.uvs[i] = planar_uv(m.positions[i], m.normals[i], low, high);
}

// Around a shape of revolution: u is the distance along the rim, v the height from the top.
void add_wrapped_uvs(Mesh& m, float radius, float half_height) {
    m.uvs.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        // A normal this close to vertical marks a cap, which is laid out flat from the corner of
        // its bounding square instead of by the angle round the rim.
        if (std::abs(m.normals[i].y) > 0.99f) {
            m.uvs[i] = {p.x + radius, p.z + radius};  // a flat cap
            continue;
        }
        float angle = std::atan2(p.z, p.x);
        // atan2 gives -pi to pi; the shift makes u run from 0 upwards. With radius 1, the point on
        // -z gets u = 4.71 instead of -1.57.
        if (angle < 0.f) angle += 2 * kPi;
        m.uvs[i] = {angle * radius, half_height - p.y};
    }
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                 {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // The corners of each face are ordered so that its normal points out of the box.
    m->add_quad(p[0], p[3], p[2], p[1]);  // back (-z)
    m->add_quad(p[4], p[5], p[6], p[7]);  // front (+z)
    m->add_quad(p[0], p[4], p[7], p[3]);  // left
    m->add_quad(p[1], p[2], p[6], p[5]);  // right
    m->add_quad(p[3], p[7], p[6], p[2]);  // top
    m->add_quad(p[0], p[1], p[5], p[4]);  // bottom
    add_planar_uvs(*m, -h, h);
    return m;
}

namespace {

// Point `i` of `sides` around a circle of `radius` at height `y`.
Vec3 rim_point(int i, int sides, float radius, float y) {
    // Starts on +x and turns towards +z; `i` equal to `sides` comes back to the start, which
    // closes the shape.
    float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::cylinder(float radius, float height, int sides) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        Vec3 b0 = rim_point(i, sides, radius, -h), b1 = rim_point(i + 1, sides, radius, -h);
        Vec3 t0{b0.x, h, b0.z}, t1{b1.x, h, b1.z};
        m->add_quad(b0, t0, t1, b1);
        // The top takes t1 before t0 so that its normal is up; the bottom takes b0 before b1 so
        // that its normal is down.
        m->add_triangle({0, h, 0}, t1, t0);
        m->add_triangle({0, -h, 0}, b0, b1);
    }
    add_wrapped_uvs(*m, radius, h);
    return m;
}

std::shared_ptr<const Mesh> Mesh::sphere(float radius, int rings, int sides) {
    auto m = std::make_shared<Mesh>();
    auto point = [&](int ring, int side) {
        float phi = kPi * ring / rings, theta = 2 * kPi * side / sides;
        return Vec3{std::sin(phi) * std::cos(theta) * radius, std::cos(phi) * radius,
                    std::sin(phi) * std::sin(theta) * radius};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At the poles two corners of the patch coincide, so one triangle takes the quad's
            // place: a and d meet at the top, b and c at the bottom.
            if (r == 0) {
                m->add_triangle(a, c, b);
            } else if (r == rings - 1) {
                m->add_triangle(a, d, b);
            } else {
                m->add_quad(a, d, c, b);
            }
        }
    add_wrapped_uvs(*m, radius, radius);
    return m;
}

std::shared_ptr<const Mesh> Mesh::plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    float w = width * 0.5f, d = depth * 0.5f;
    m->add_quad({-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d});
    add_planar_uvs(*m, {-w, 0, -d}, {w, 0, d});
    return m;
}

// Eight squares round the hole, so that every edge is shared whole: a corner of one square on the
// side of another would leave a seam of pixels.
std::shared_ptr<const Mesh> Mesh::square_ring(float outer, float inner) {
    auto m = std::make_shared<Mesh>();
    // The hole is limited to the outer width, at which the squares have no area left. With outer 4
    // and inner 2 the lines are -2, -1, 1, 2.
    const float o = outer * 0.5f, i = std::min(inner, outer) * 0.5f;
    const float lines[4] = {-o, -i, i, o};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1) continue;
            float x0 = lines[column], x1 = lines[column + 1], z0 = lines[row], z1 = lines[row + 1];
            m->add_quad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
    add_planar_uvs(*m, {-o, 0, -o}, {o, 0, o});
    return m;
}

std::shared_ptr<const Mesh> Mesh::cone(float radius, float height, int sides) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        Vec3 b0 = rim_point(i, sides, radius, -h), b1 = rim_point(i + 1, sides, radius, -h);
        m->add_triangle(b0, {0, h, 0}, b1);
        m->add_triangle({0, -h, 0}, b0, b1);
    }
    add_wrapped_uvs(*m, radius, h);
    return m;
}

void Camera::screen_ray(Vec2 pixels, Vec2 screen_size, Vec3& origin, Vec3& direction) const {
    const SceneObject& o = object();
    float aspect = screen_size.y > 0 ? screen_size.x / screen_size.y : 16.f / 9.f;
    float tan_half = std::tan(field_of_view * kDegToRad * 0.5f);
    float nx = (pixels.x / std::max(screen_size.x, 1.f)) * 2.f - 1.f;
    float ny = (pixels.y / std::max(screen_size.y, 1.f)) * 2.f - 1.f;
    // A point on the plane one unit ahead. The field of view is vertical, so x alone is widened by
    // the aspect: at 1280 x 720 and 60 degrees, pixel (1280, 360) gives nx = 1, ny = 0 and a local
    // point of about (1.026, 0, 1).
    Vec3 local{nx * tan_half * aspect, ny * tan_half, 1.f};
    origin = o.position();
    direction = (o.rotation() * local).normalized();
}

namespace {

void model_matrix(const SceneObject& o, float out[16]) {
    Quat q = o.rotation();
    Vec3 s = o.local_scale();
    // Scales multiply up the parent chain, axis by axis: 2 under a parent of 3 gives 6.
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        Vec3 ps = p->local_scale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
    Vec3 t = o.position();
    // Stored column by column, with the translation in elements 12 to 14.
    const float m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
    std::copy(m, m + 16, out);
}

ShadowDrawItem shadow_item(const BlobShadow& shadow) {
    const SceneObject& o = shadow.object();
    ShadowDrawItem item;
    Vec3 at = o.position();
    item.centre = {at.x, shadow.ground_height, at.z};
    Vec3 across = o.rotation() * Vec3{1.f, 0.f, 0.f};
    // Flattened onto the ground, so that a tilted object still turns its shadow by its heading.
    across.y = 0.f;
    // Seen from straight above or below, an object has no heading: the world's x serves.
    if (across.length() > 1e-3f) item.axis_x = across.normalized();
    item.half_size = shadow.size * 0.5f;
    item.softness = shadow.softness;
    item.darkness = shadow.darkness;
    return item;
}

}  // namespace

// Appends to `out` without clearing it, so a reused list must be emptied first.
void collect_world(const World& world, DrawList& out) {
    SceneObject* camera_object = world.main_camera();
    Camera* camera = camera_object ? camera_object->get_component<Camera>() : nullptr;
    // Without an active camera `out` is left as it was, and no meshes or shadows are collected
    // either.
    if (!camera || !camera->is_active_and_enabled()) return;
    out.has_camera = true;
    out.camera = {camera_object->position(), camera_object->rotation(), camera->field_of_view,
                  camera->near_plane, camera->far_plane};
    out.clear_color = camera->clear_color;
    out.fog_color = camera->fog_color;
    out.fog_start = camera->fog_start;
    out.fog_end = camera->fog_end;
    out.sky = camera->draw_sky;
    out.zenith_color = camera->zenith_color;
    for (MeshRenderer* r : world.find_components<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        MeshDrawItem item;
        item.positions = &r->mesh->positions;
        item.normals = &r->mesh->normals;
        if (!r->mesh->uvs.empty()) item.uvs = &r->mesh->uvs;
        model_matrix(r->object(), item.model);
        item.color = r->color;
        item.unlit = r->unlit;
        item.dynamic = r->dynamic;
        item.texture = r->texture;
        item.uv_scale = r->uv_scale;
        out.meshes.push_back(item);
    }
    for (BlobShadow* s : world.find_components<BlobShadow>())
        if (s->enabled()) out.shadows.push_back(shadow_item(*s));
}

}  // namespace holdout
