/*
 * Draws a frame from a DrawList in two steps: the CPU first fills the batches for dynamic meshes,
 * shadows, sky and interface, then the GL calls are sent. The batches are members, so
 * build_world() has to run before draw_world(), and build_ui() before draw_ui(). Interface
 * programs are built in the constructor and those of the 3D world on first need; if the world's
 * programs fail, the interface is still drawn, but if the interface's fail, the frame is just
 * cleared. The passes hand GL state on to one another, so their order and the state each one
 * restores matter.
 */
#include "platform/render/gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/engine/ui/ui_scaler.h"
#include "platform/render/camera_matrices.h"
#include "platform/render/sdl_window.h"
#include "platform/render/view_frustum.h"
#include "platform/render/world_textures.h"

namespace holdout {
namespace {

// Lighting shared by both mesh shaders: ambient plus one directional light.
#define HOLDOUT_MESH_LIGHTING                                        \
    "uniform vec3 u_to_light;\n"                                     \
    "uniform vec3 u_camera;\n"                                       \
    "out vec4 v_color;\n"                                            \
    "out vec3 v_from_camera;\n"                                      \
    "float shade_of(vec3 normal) {\n"                                \
    "    float len = length(normal);\n"                              \
    "    vec3 n = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);\n" \
    "    return 0.42 + 0.62 * max(dot(n, u_to_light), 0.0);\n"       \
    "}\n"

// Lighting is worked out per vertex: a surface facing the light gets 0.42 + 0.62 = 1.04 times its
// colour, one facing away 0.42. With u_lit at 0 the mix yields 1.0 and the colour passes
// unchanged. The normal matrix may change a normal's length, which shade_of() evens out.
constexpr const char* kMeshVertexShader = "#version 300 es\n" HOLDOUT_MESH_LIGHTING R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform vec4 u_color;
uniform float u_lit;
uniform float u_uv_scale;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_view_proj * world;
    v_color = vec4(u_color.rgb * mix(1.0, shade_of(u_normal * a_normal), u_lit), u_color.a);
    v_from_camera = world.xyz - u_camera;
    v_uv = a_uv * u_uv_scale;
}
)";

// The merged dynamic meshes: already in world space, with colour and lighting flag per vertex;
// otherwise lit exactly as kMeshVertexShader lights a single mesh.
constexpr const char* kMergedVertexShader = "#version 300 es\n" HOLDOUT_MESH_LIGHTING R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;  // rgb, and a: 1 lit, 0 unlit
uniform mat4 u_view_proj;
void main() {
    gl_Position = u_view_proj * vec4(a_position, 1.0);
    v_color = vec4(a_color.rgb * mix(1.0, shade_of(a_normal), a_color.a), 1.0);
    v_from_camera = a_position - u_camera;
}
)";

// Fog from the distance of each pixel: a per-vertex factor would smear across large ground triangles.
#define HOLDOUT_MESH_FOG                                                              \
    "#version 300 es\n"                                                               \
    "precision highp float;\n"                                                        \
    "in vec4 v_color;\n"                                                              \
    "in vec3 v_from_camera;\n"                                                        \
    "uniform vec3 u_fog_color;\n"                                                     \
    "uniform vec2 u_fog;\n" /* start, 1 / (end - start) */                            \
    "out vec4 frag_color;\n"                                                          \
    "vec3 fogged(vec3 color) {\n"                                                     \
    "    float fog = clamp((length(v_from_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);\n" \
    "    return mix(color, u_fog_color, fog);\n"                                      \
    "}\n"

// Every mesh drawn on its own samples a layer of the world's textures: the white one for those
// without a texture.
constexpr const char* kMeshFragmentShader = HOLDOUT_MESH_FOG R"(
in vec2 v_uv;
uniform mediump sampler2DArray u_texture;
uniform float u_layer;
void main() {
    vec4 color = v_color * texture(u_texture, vec3(v_uv, u_layer));
    frag_color = vec4(fogged(color.rgb), color.a);
}
)";

// Needs no texture: the vertex colour is final apart from the fog, and its alpha is 1.0 from the
// vertex shader.
constexpr const char* kMergedFragmentShader = HOLDOUT_MESH_FOG R"(
void main() {
    frag_color = vec4(fogged(v_color.rgb), v_color.a);
}
)";

// The sky: colours worked out per vertex by SkyGradient, passed on as they are.
constexpr const char* kSkyVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = vec4(a_position, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// Applies no fog, unlike the mesh shaders, so a fogged horizon has to be in the vertex colours
// already.
constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 v_color;
out vec4 frag_color;
void main() {
    frag_color = v_color;
}
)";

// Fog thins a shadow out instead of tinting it: at half fog, a darkness of 0.6 becomes 0.3. The
// softness is kept at 0.001 or more because smoothstep() is undefined when its two edges are
// equal.
constexpr const char* kShadowVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec2 a_shape;  // softness, darkness
uniform mat4 u_view_proj;
uniform vec3 u_camera;
uniform vec2 u_fog;
out vec2 v_local;
out vec2 v_half;
out vec2 v_shape;
void main() {
    gl_Position = u_view_proj * vec4(a_position, 1.0);
    v_local = a_local;
    v_half = a_half;
    float fog = clamp((length(a_position - u_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);
    v_shape = vec2(max(a_shape.x, 0.001), a_shape.y * (1.0 - fog));
}
)";

// Dark at the core, fading out with the distance from the core's rectangle.
constexpr const char* kShadowFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_local;
in vec2 v_half;
in vec2 v_shape;
out vec4 frag_color;
void main() {
    float outside = length(max(abs(v_local) - v_half, 0.0));
    frag_color = vec4(0.0, 0.0, 0.0, v_shape.y * (1.0 - smoothstep(0.0, v_shape.x, outside)));
}
)";

// Positions are in pixels with the origin at the lower left: on an 800 x 600 screen, (0, 0)
// becomes (-1, -1) and (400, 300) becomes (0, 0). The colour is multiplied by its alpha here to
// suit the premultiplied blending in draw_ui().
constexpr const char* kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied alpha, and so does the tint after the vertex shader.
constexpr const char* kUiFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv) * v_color;
}
)";

// For ranges that use the plain white sprite: sampling it for every pixel would add nothing, so
// the tint is written directly.
constexpr const char* kSolidFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag_color;
void main() {
    frag_color = v_color;
}
)";

}  // namespace

// Needs a current OpenGL ES 3 context, since it queries the driver and creates GL objects at once.
GlRenderer::GlRenderer(const SdlWindow& window, std::filesystem::path data_dir, const FontFiles& fonts)
    : window_(window), sprites_(data_dir), texts_(fonts), textures_(data_dir) {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    spdlog::info("renderer: {} / {}", name ? name : "?",
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // These are Mesa's and Google's CPU rasterisers. The flag decides whether draw_world() flushes
    // in mid-frame; a driver that gives no name counts as hardware.
    software_rasteriser_ = name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                                    std::strstr(name, "SwiftShader"));
    // Gates all drawing, the 3D world included: render() tests ok_ before either part.
    ok_ = build_ui_shaders();
    create_ui_objects();
}

// The context must still be current. The sky and shadow objects come into being only once
// build_world_shaders() has succeeded, hence the test of each name.
GlRenderer::~GlRenderer() {
    if (nearest_sampler_) glDeleteSamplers(1, &nearest_sampler_);
    if (ui_vbo_) glDeleteBuffers(1, &ui_vbo_);
    if (ui_vao_) glDeleteVertexArrays(1, &ui_vao_);
    if (shadow_vbo_) glDeleteBuffers(1, &shadow_vbo_);
    if (shadow_vao_) glDeleteVertexArrays(1, &shadow_vao_);
    if (sky_vbo_) glDeleteBuffers(1, &sky_vbo_);
    if (sky_vao_) glDeleteVertexArrays(1, &sky_vao_);
}

bool GlRenderer::build_ui_shaders() {
    std::string error;
    // Stops at the first program that fails, so `error` speaks of that one.
    if (!ui_shader_.build(kUiVertexShader, kUiFragmentShader, &error, &program_cache_) ||
        !solid_shader_.build(kUiVertexShader, kSolidFragmentShader, &error, &program_cache_)) {
        spdlog::error("renderer shaders failed: {}", error);
        return false;
    }
    ui_screen_uniform_ = ui_shader_.uniform("u_screen");
    solid_screen_uniform_ = solid_shader_.uniform("u_screen");
    ui_shader_.use();
    // A sampler uniform holds a texture unit, not a texture. It stays with the program, so setting
    // it once is enough, but the program must be in use at that moment.
    glUniform1i(ui_shader_.uniform("u_texture"), 0);
    return true;
}

// Built on the first frame with a camera: menus and the boot scene draw the interface alone, so
// the start does not wait for programs that the first frames never use.
bool GlRenderer::build_world_shaders() {
    // Set before the attempt, so that a failure is final: otherwise render() would compile and log
    // the same error again in every frame.
    world_shaders_tried_ = true;
    std::string error;
    if (!mesh_shader_.build(kMeshVertexShader, kMeshFragmentShader, &error, &program_cache_) ||
        !merged_shader_.build(kMergedVertexShader, kMergedFragmentShader, &error, &program_cache_) ||
        !sky_shader_.build(kSkyVertexShader, kSkyFragmentShader, &error, &program_cache_) ||
        !shadow_shader_.build(kShadowVertexShader, kShadowFragmentShader, &error, &program_cache_)) {
        spdlog::error("renderer shaders of the 3D world failed: {}", error);
        return false;
    }
    MeshUniforms& u = mesh_uniforms_;
    u.model = mesh_shader_.uniform("u_model");
    u.normal = mesh_shader_.uniform("u_normal");
    u.color = mesh_shader_.uniform("u_color");
    u.lit = mesh_shader_.uniform("u_lit");
    u.uv_scale = mesh_shader_.uniform("u_uv_scale");
    u.layer = mesh_shader_.uniform("u_layer");
    mesh_shader_.use();
    glUniform1i(mesh_shader_.uniform("u_texture"), 0);
    mesh_scene_uniforms_ = scene_uniforms(mesh_shader_);
    merged_scene_uniforms_ = scene_uniforms(merged_shader_);
    shadow_scene_uniforms_ = scene_uniforms(shadow_shader_);
    // Reached only when all four programs are built, so world_ok_ also vouches for the sky and
    // shadow vertex arrays.
    create_world_objects();
    return true;
}

// One set of names serves three programs although not each has them all: the shadow shader, for
// one, declares neither u_to_light nor u_fog_color.
GlRenderer::SceneUniforms GlRenderer::scene_uniforms(const GlShader& shader) {
    SceneUniforms u;
    u.view_proj = shader.uniform("u_view_proj");
    u.to_light = shader.uniform("u_to_light");
    u.camera = shader.uniform("u_camera");
    u.fog = shader.uniform("u_fog");
    u.fog_color = shader.uniform("u_fog_color");
    return u;
}

// Expects the shader that owns the uniforms in use; a program without one of them skips it.
void GlRenderer::set_scene_uniforms(const SceneUniforms& u, const DrawList& frame, const float* view_proj) {
    glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, view_proj);
    // The frame gives the direction in which the light travels; the shader's dot product needs the
    // one back towards it, at unit length.
    Vec3 to_light = (-frame.light_direction).normalized();
    glUniform3f(u.to_light, to_light.x, to_light.y, to_light.z);
    glUniform3f(u.camera, frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
    float fog_range = frame.fog_end - frame.fog_start;
    // Passes the reciprocal so that the shader multiplies: with fog from 40 to 120 this is 1/80,
    // and a pixel 80 away gets (80 - 40) / 80 = 0.5. An empty or reversed range gives 0, which
    // turns the fog off rather than dividing by zero.
    glUniform2f(u.fog, frame.fog_start, fog_range > 0.f ? 1.f / fog_range : 0.f);
    glUniform3f(u.fog_color, frame.fog_color.r, frame.fog_color.g, frame.fog_color.b);
}

void GlRenderer::create_ui_objects() {
    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    // The attribute numbers below must match the layout locations in kUiVertexShader, which both
    // interface programs share.
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    // Unbound so that later attribute calls cannot alter this vertex array by accident.
    glBindVertexArray(0);
    // A sampler object overrides the filtering of whichever texture is bound to its unit, so one
    // sprite texture can be drawn smooth or pixel-exact without changing its own parameters.
    glGenSamplers(1, &nearest_sampler_);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlRenderer::create_world_objects() {
    glGenVertexArrays(1, &sky_vao_);
    glGenBuffers(1, &sky_vbo_);
    glBindVertexArray(sky_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sky_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, r)));
    glGenVertexArrays(1, &shadow_vao_);
    glGenBuffers(1, &shadow_vbo_);
    glBindVertexArray(shadow_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadow_vbo_);
    const GLsizei stride = sizeof(ShadowVertex);
    // The order of the entries is the attribute location: entry 0 feeds a_position, entry 3
    // a_shape with softness and darkness. Each pair holds the number of floats and the offset.
    const std::pair<int, std::size_t> attributes[] = {{3, offsetof(ShadowVertex, x)},
                                                      {2, offsetof(ShadowVertex, local_x)},
                                                      {2, offsetof(ShadowVertex, half_x)},
                                                      {2, offsetof(ShadowVertex, softness)}};
    for (GLuint slot = 0; slot < 4; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, attributes[slot].first, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(attributes[slot].second));
    }
    glBindVertexArray(0);
}

Vec2 GlRenderer::screen_size() const {
    return window_.size_pixels();
}

void GlRenderer::render(const DrawList& frame) {
    using Clock = std::chrono::steady_clock;
    auto began = Clock::now();
    draw_calls_ = 0;
    Vec2 size = screen_size();
    // Remembered for save_screenshot(). A window without area ends the frame here, before any GL
    // call, and the times of the last drawn frame stay as they were.
    has_frame_ = size.x > 0.f && size.y > 0.f;
    if (!has_frame_) return;
    // Without a mesh the whole 3D pass is dropped, along with any sky and shadows in the frame.
    bool world = ok_ && frame.has_camera && !frame.meshes.empty();
    // Runs at most once. The time it takes counts towards build_ms of that frame.
    if (world && !world_shaders_tried_) world_ok_ = build_world_shaders();
    world = world && world_ok_;
    Mat4 view_proj = Mat4::identity();
    if (world) view_proj = build_world(frame, size);
    if (ok_ && !frame.ui.empty()) build_ui(frame, size);
    auto built = Clock::now();

    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // glClear obeys the depth mask: with writes off, the old depth would survive and hide the new
    // frame's meshes.
    glDepthMask(GL_TRUE);
    glClearColor(frame.clear_color.r, frame.clear_color.g, frame.clear_color.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (world) draw_world(frame, view_proj);
    // Called for frames without a 3D pass too, so the mesh buffers see every drawn frame end.
    meshes_.end_frame();
    if (ok_ && !frame.ui.empty()) draw_ui(size);
    glBindVertexArray(0);
    auto submitted = Clock::now();
    times_.build_ms = std::chrono::duration<double, std::milli>(built - began).count();
    times_.submit_ms = std::chrono::duration<double, std::milli>(submitted - built).count();
}

// The CPU's share of the 3D pass: the merged dynamic meshes and the shadows, culled to the view.
Mat4 GlRenderer::build_world(const DrawList& frame, Vec2 size) {
    // The view matrix applies first, then the projection. The height is above zero here because
    // render() has already turned away empty screens.
    Mat4 view_proj = Mat4::perspective(frame.camera, size.x / size.y) * Mat4::view(frame.camera);
    ViewFrustum view = ViewFrustum::from_view_proj(view_proj);
    // The margin of two near-plane distances is the one draw_mesh() passes on through
    // set_culling(), so merged and single meshes follow the same rule for culling.
    dynamic_batch_.begin(view, frame.camera.position, 2.f * frame.camera.near_plane);
    // Takes the opaque dynamic meshes; translucent ones must blend in scene order and are left to
    // draw_translucent_meshes().
    for (const MeshDrawItem& mesh : frame.meshes)
        if (mesh.dynamic && mesh.color.a >= 1.f) dynamic_batch_.add(mesh);
    // The result is not used here: draw_merged_dynamic() reads it through vertices() and
    // cullable_count().
    dynamic_batch_.finish();
    shadows_.build(frame.shadows, view);
    // Tied to the same flag as draw_sky(), which would otherwise draw the vertices of an earlier
    // frame.
    if (frame.sky) sky_.build(frame, size.x / size.y);
    return view_proj;
}

void GlRenderer::draw_world(const DrawList& frame, const Mat4& view_proj) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal is needed for the sky: it lies at depth 1.0, exactly the cleared value, and a
    // strict comparison would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // meshes come with either winding; see set_culling()
    glCullFace(GL_BACK);
    // Each program keeps its uniforms, so each gets this frame's scene values once.
    for (auto [shader, uniforms] : {std::pair{&mesh_shader_, &mesh_scene_uniforms_},
                                    std::pair{&merged_shader_, &merged_scene_uniforms_},
                                    std::pair{&shadow_shader_, &shadow_scene_uniforms_}}) {
        shader->use();
        set_scene_uniforms(*uniforms, frame, view_proj.m.data());
    }
    // Selected for the whole pass: draw_mesh() binds the texture array to whichever unit is
    // active, and its shader samples unit 0.
    glActiveTexture(GL_TEXTURE0);
    // Near to far, so that a software rasteriser shades as few hidden pixels as it can: the
    // weapon and the soldiers, the solid meshes nearest first, and the sky where nothing is.
    draw_merged_dynamic();
    // A software rasteriser starts filling only when commands are flushed, and then waits at the
    // swap for the whole frame: flushed here, its threads fill the soldiers and the weapon while
    // this thread still sends the rest (the slowest frames gain most). A tiling GPU would have to
    // store and reload its tiles for a flush in mid-frame, so it gets none.
    if (software_rasteriser_) glFlush();
    draw_solid_meshes(frame);
    if (frame.sky) draw_sky();
    // Blended passes neither hide what lies behind them nor one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the framebuffer stays opaque: over alpha 1, a source alpha
    // of 0.3 gives 0.3 + 0.7 = 1. With the colour factors it would be 0.09 + 0.7 = 0.79, which a
    // compositor could show as a see-through window.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw_shadows();
    draw_translucent_meshes(frame);
    // Depth writes go back on for whatever follows, and the test goes off for the flat interface.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Dynamic solid meshes are left to draw_merged_dynamic().
void GlRenderer::draw_solid_meshes(const DrawList& frame) {
    // Carries the state from mesh to mesh, so that the program, the texture array and the culling
    // mode are set only when they change.
    MeshPass pass;
    pass.may_cull = true;
    for (std::size_t index : solid_order_.sort(frame))
        draw_mesh(frame.meshes[index], pass, frame.camera.position, frame.camera.near_plane);
    // The last mesh may have left culling on, while the sky, the shadows and the translucent
    // meshes after it expect it off.
    glDisable(GL_CULL_FACE);
}

// Translucent meshes, dynamic or not, one by one in the scene's order.
void GlRenderer::draw_translucent_meshes(const DrawList& frame) {
    MeshPass pass;
    // Meshes with an alpha of 0 are skipped: with depth writes off and this blending they would
    // change no pixel's colour.
    for (const MeshDrawItem& mesh : frame.meshes)
        if (mesh.color.a < 1.f && mesh.color.a > 0.f)
            draw_mesh(mesh, pass, frame.camera.position, frame.camera.near_plane);
}

// Draws one mesh with its own draw call. `pass` must be fresh for each run of meshes, since it
// assumes that no other program or texture array was bound since its last call.
void GlRenderer::draw_mesh(const MeshDrawItem& mesh, MeshPass& pass, Vec3 eye, float near_plane) {
    const MeshUniforms& u = mesh_uniforms_;
    MeshBuffers::Bound bound = meshes_.bind(mesh);
    // Nothing to draw; leaving before set_culling() and the program switch keeps `pass` in step
    // with the GL state.
    if (bound.count == 0) return;
    if (pass.may_cull) set_culling(mesh, *bound.hull, pass, eye, near_plane);
    if (!pass.in_use) {
        mesh_shader_.use();
        textures_.layer({});  // loads the array before its first bind
        // One bind serves the whole pass: all world textures are layers of this array, and a mesh
        // picks its own through u_layer.
        glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.array());
        pass.in_use = true;
    }
    // Dynamic meshes take the white layer whatever their texture says, so a translucent one is
    // plainly coloured like the merged solid ones.
    int layer = mesh.dynamic ? WorldTextures::kWhiteLayer : textures_.layer(mesh.texture);
    Mat4 model = Mat4::from_column_major(mesh.model);
    // Taken from the model matrix alone, since the lighting is done in world space.
    std::array<float, 9> normal = model.normal_matrix();
    glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m.data());
    glUniformMatrix3fv(u.normal, 1, GL_FALSE, normal.data());
    glUniform4f(u.color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
    glUniform1f(u.lit, mesh.unlit ? 0.f : 1.f);
    glUniform1f(u.uv_scale, mesh.uv_scale);
    glUniform1f(u.layer, static_cast<float>(layer));
    glDrawArrays(GL_TRIANGLES, 0, bound.count);
    ++draw_calls_;
}

void GlRenderer::set_culling(const MeshDrawItem& mesh, const HullShape& hull, MeshPass& pass, Vec3 eye,
                             float near_plane) {
    // Zero stands for no culling; otherwise the value is the GL winding of the front faces, so one
    // integer describes the whole mode.
    int wanted = 0;
    // Back faces can be dropped only if the hull has no holes and the eye is clear of it;
    // otherwise the inside could come into view and would be missing.
    if (hull.closed && hull.seen_from_outside(mesh.model, eye, 2.f * near_plane))
        wanted = hull.front_faces_clockwise(mesh.model) ? GL_CW : GL_CCW;
    if (wanted == pass.culling) return;
    if (wanted == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        // Switching between clockwise and counter-clockwise needs only glFrontFace, as culling is
        // already on. Enabling is left for the step from a non-positive state.
        if (pass.culling <= 0) glEnable(GL_CULL_FACE);
        glFrontFace(static_cast<GLenum>(wanted));
    }
    pass.culling = wanted;
}

void GlRenderer::draw_merged_dynamic() {
    const std::vector<MergedVertex>& vertices = dynamic_batch_.vertices();
    if (vertices.empty()) return;
    merged_shader_.use();
    // Also binds the stream's vertex array, which both draws below use.
    int count = dynamic_stream_.upload(vertices);
    // The stream holds the cullable vertices first. With 900 vertices of which 600 are cullable,
    // the first draw covers 0 to 599 with culling and the second 600 to 899 without.
    int cullable = std::min(dynamic_batch_.cullable_count(), count);
    if (cullable > 0) {
        glEnable(GL_CULL_FACE);
        // One winding fits the whole range because the batch has already turned the meshes that
        // wound the other way.
        glFrontFace(GL_CW);
        glDrawArrays(GL_TRIANGLES, 0, cullable);
        // Off again for the open meshes of the second draw, and because MeshPass in
        // draw_solid_meshes() starts without knowing of this change.
        glDisable(GL_CULL_FACE);
        ++draw_calls_;
    }
    if (count > cullable) {
        glDrawArrays(GL_TRIANGLES, cullable, count - cullable);
        ++draw_calls_;
    }
}

// Relies on draw_world() for blending, the depth test and disabled depth writes; overlapping
// shadows therefore darken one another, while meshes in front still hide them.
void GlRenderer::draw_shadows() {
    const std::vector<ShadowVertex>& vertices = shadows_.vertices();
    if (vertices.empty()) return;
    shadow_shader_.use();
    glBindVertexArray(shadow_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadow_vbo_);
    // The whole store is replaced each frame, so no capacity has to be tracked and the driver need
    // not wait for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ShadowVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++draw_calls_;
}

// Expects the depth test on: the sky fills what the meshes left, at the far plane.
void GlRenderer::draw_sky() {
    const std::vector<SkyVertex>& vertices = sky_.vertices();
    // The sky sits at the cleared depth, so writing it would change nothing. Writes are restored
    // below, as this function cannot rely on what its caller does next.
    glDepthMask(GL_FALSE);
    sky_shader_.use();
    glBindVertexArray(sky_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sky_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkyVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDepthMask(GL_TRUE);
    ++draw_calls_;
}

void GlRenderer::build_ui(const DrawList& frame, Vec2 size) {
    UiScaler scaler = UiScaler::for_screen(size, frame.ui_scale);
    batch_.clear();
    for (const UiDrawItem& item : frame.ui) {
        if (item.kind == UiDrawItem::Kind::Text) {
            if (item.text.empty()) continue;
            // Text is rasterised at its final pixel size rather than stretched: size 18 at a scale
            // of 1.25 is 22.5, rounded to 23.
            int pixel_size = static_cast<int>(std::lround(item.font_size * scaler.scale));
            TextTexture text = texts_.find(item.text, pixel_size, item.bold, item.align);
            // A text for which no texture came back is left out, and the rest of the interface is
            // still drawn.
            if (text.texture) batch_.add_text(item, scaler, text.texture, text.size);
        } else {
            batch_.add_image(item, scaler, sprites_.find(item.sprite));
        }
    }
    // Runs once all items are in, since draw_ui() issues one draw call per range that remains.
    batch_.merge_runs();
}

void GlRenderer::draw_ui(Vec2 size) {
    const std::vector<UiVertex>& vertices = batch_.vertices();
    if (vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Both texture and tint are already multiplied by alpha, so the source factor is one;
    // GL_SRC_ALPHA would apply alpha twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Each program keeps its own u_screen, so both are set. The order matters: the loop leaves
    // solid_shader_ in use, which is what `current` starts from below.
    for (const GlShader* shader : {&ui_shader_, &solid_shader_}) {
        shader->use();
        glUniform2f(shader == &ui_shader_ ? ui_screen_uniform_ : solid_screen_uniform_, size.x, size.y);
    }
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const GlShader* current = &solid_shader_;
    for (const UiDrawRange& range : batch_.ranges()) {
        const GlShader* wanted = range.texture == sprites_.white() ? &solid_shader_ : &ui_shader_;
        if (wanted != current) {
            wanted->use();
            current = wanted;
        }
        // The solid program samples nothing, so texture and sampler are left as they are for its
        // ranges.
        if (wanted == &ui_shader_) {
            glBindTexture(GL_TEXTURE_2D, range.texture);
            // Sampler 0 gives control back to the texture's own filter settings.
            glBindSampler(0, range.pixel_exact ? nearest_sampler_ : 0);
        }
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
        ++draw_calls_;
    }
    // A sampler left on unit 0 would also override the filtering of the world's texture array
    // there in the next frame.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
}

// Reads back the current framebuffer, so it belongs after render() and before the buffers are
// swapped, when the back buffer's content becomes undefined. Returns false if the last frame had
// no area, the surface cannot be made or the file cannot be written.
bool GlRenderer::save_screenshot(const std::string& path) {
    if (!has_frame_) return false;
    Vec2 size = screen_size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // RGBA32 means the byte order R, G, B, A on any machine, which is what glReadPixels writes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Read into the image itself and turn it over in place: a second copy of the screen would be
    // the largest allocation of a run.
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Counted in pixels, hence the division by 4. It makes GL skip any padding SDL puts at the end
    // of a row; the setting is global and goes back to 0 after the read.
    glPixelStorei(GL_PACK_ROW_LENGTH, surface->pitch / 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, surface->pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    auto row = [&](int y) { return pixels + static_cast<std::size_t>(y) * surface->pitch; };
    std::vector<std::uint8_t> spare(row_bytes);
    // OpenGL's rows start at the bottom, PNG's at the top.
    for (int y = 0; y < h / 2; ++y) {
        // Swaps each row with its mirror through one spare row. With 5 rows, 0 swaps with 4 and 1
        // with 3, and the middle one stays.
        std::memcpy(spare.data(), row(y), row_bytes);
        std::memcpy(row(y), row(h - 1 - y), row_bytes);
        std::memcpy(row(h - 1 - y), spare.data(), row_bytes);
    }
    // Byte 3 of every pixel is alpha. Forcing it to 255 keeps blending leftovers in the
    // framebuffer from making the image see-through.
    for (int y = 0; y < h; ++y)
        for (std::size_t x = 3; x < row_bytes; x += 4) row(y)[x] = 255;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself: if the folder is missing, saving fails below and is
    // logged there.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) spdlog::warn("screenshot {} not saved: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace holdout
