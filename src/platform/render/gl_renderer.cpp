#include "platform/render/gl_renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/render/camera_matrices.h"
#include "platform/render/sdl_window.h"
#include "platform/render/view_frustum.h"
#include "platform/engine/ui/ui_scaler.h"

namespace holdout {
namespace {

// Lighting shared by both mesh shaders: ambient plus one directional light.
#define HOLDOUT_MESH_LIGHTING \
    "uniform vec3 u_to_light;\n" \
    "uniform vec3 u_camera;\n" \
    "out vec4 v_color;\n" \
    "out vec3 v_from_camera;\n" \
    "float shade_of(vec3 normal) {\n" \
    "    float len = length(normal);\n" \
    "    vec3 n = len > 0.0 ? normal / len : vec3(0.0, 1.0, 0.0);\n" \
    "    return 0.42 + 0.62 * max(dot(n, u_to_light), 0.0);\n" \
    "}\n"

constexpr const char* kMeshVertexShader = "#version 300 es\n" HOLDOUT_MESH_LIGHTING R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform vec4 u_color;
uniform float u_lit;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_view_proj * world;
    v_color = vec4(u_color.rgb * mix(1.0, shade_of(u_normal * a_normal), u_lit), u_color.a);
    v_from_camera = world.xyz - u_camera;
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
constexpr const char* kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec4 v_color;
in vec3 v_from_camera;
uniform vec3 u_fog_color;
uniform vec2 u_fog;  // start, 1 / (end - start)
out vec4 frag_color;
void main() {
    float fog = clamp((length(v_from_camera) - u_fog.x) * u_fog.y, 0.0, 1.0);
    frag_color = vec4(mix(v_color.rgb, u_fog_color, fog), v_color.a);
}
)";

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

GlRenderer::GlRenderer(const SdlWindow& window, std::filesystem::path data_dir, const FontFiles& fonts)
    : window_(window), sprites_(data_dir), texts_(fonts) {
    spdlog::info("renderer: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    ok_ = build_shaders();
    create_ui_objects();
}

GlRenderer::~GlRenderer() {
    if (nearest_sampler_) glDeleteSamplers(1, &nearest_sampler_);
    if (ui_vbo_) glDeleteBuffers(1, &ui_vbo_);
    if (ui_vao_) glDeleteVertexArrays(1, &ui_vao_);
}

bool GlRenderer::build_shaders() {
    std::string error;
    if (!mesh_shader_.build(kMeshVertexShader, kMeshFragmentShader, &error) ||
        !merged_shader_.build(kMergedVertexShader, kMeshFragmentShader, &error) ||
        !ui_shader_.build(kUiVertexShader, kUiFragmentShader, &error) ||
        !solid_shader_.build(kUiVertexShader, kSolidFragmentShader, &error)) {
        spdlog::error("renderer shaders failed: {}", error);
        return false;
    }
    MeshUniforms& u = mesh_uniforms_;
    u.model = mesh_shader_.uniform("u_model");
    u.normal = mesh_shader_.uniform("u_normal");
    u.color = mesh_shader_.uniform("u_color");
    u.lit = mesh_shader_.uniform("u_lit");
    mesh_scene_uniforms_ = scene_uniforms(mesh_shader_);
    merged_scene_uniforms_ = scene_uniforms(merged_shader_);
    ui_screen_uniform_ = ui_shader_.uniform("u_screen");
    solid_screen_uniform_ = solid_shader_.uniform("u_screen");
    ui_shader_.use();
    glUniform1i(ui_shader_.uniform("u_texture"), 0);
    return true;
}

GlRenderer::SceneUniforms GlRenderer::scene_uniforms(const GlShader& shader) {
    SceneUniforms u;
    u.view_proj = shader.uniform("u_view_proj");
    u.to_light = shader.uniform("u_to_light");
    u.camera = shader.uniform("u_camera");
    u.fog = shader.uniform("u_fog");
    u.fog_color = shader.uniform("u_fog_color");
    return u;
}

// Expects the shader that owns the uniforms in use.
void GlRenderer::set_scene_uniforms(const SceneUniforms& u, const DrawList& frame, const float* view_proj) {
    glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, view_proj);
    Vec3 to_light = (-frame.light_direction).normalized();
    glUniform3f(u.to_light, to_light.x, to_light.y, to_light.z);
    glUniform3f(u.camera, frame.camera.position.x, frame.camera.position.y, frame.camera.position.z);
    float fog_range = frame.fog_end - frame.fog_start;
    glUniform2f(u.fog, frame.fog_start, fog_range > 0.f ? 1.f / fog_range : 0.f);
    glUniform3f(u.fog_color, frame.fog_color.r, frame.fog_color.g, frame.fog_color.b);
}

void GlRenderer::create_ui_objects() {
    glGenVertexArrays(1, &ui_vao_);
    glGenBuffers(1, &ui_vbo_);
    glBindVertexArray(ui_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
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
    glBindVertexArray(0);
    glGenSamplers(1, &nearest_sampler_);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Vec2 GlRenderer::screen_size() const {
    return window_.size_pixels();
}

void GlRenderer::render(const DrawList& frame) {
    draw_calls_ = 0;
    Vec2 size = screen_size();
    has_frame_ = size.x > 0.f && size.y > 0.f;
    if (!has_frame_) return;
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDepthMask(GL_TRUE);
    glClearColor(frame.clear_color.r, frame.clear_color.g, frame.clear_color.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ok_) return;
    if (frame.has_camera && !frame.meshes.empty()) draw_meshes(frame, size);
    meshes_.end_frame();
    if (!frame.ui.empty()) {
        build_ui(frame, size);
        draw_ui(size);
    }
    glBindVertexArray(0);
}

void GlRenderer::draw_meshes(const DrawList& frame, Vec2 size) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // meshes come with either winding
    Mat4 view_proj = Mat4::perspective(frame.camera, size.x / size.y) * Mat4::view(frame.camera);
    // Both programs keep their uniforms, so each gets this frame's scene values once.
    mesh_shader_.use();
    set_scene_uniforms(mesh_scene_uniforms_, frame, view_proj.m.data());
    merged_shader_.use();
    set_scene_uniforms(merged_scene_uniforms_, frame, view_proj.m.data());

    glDisable(GL_BLEND);
    draw_mesh_pass(frame, false);
    draw_merged_dynamic(frame, view_proj);
    // Translucent meshes after the solid ones, blended and without hiding what lies behind them.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    draw_mesh_pass(frame, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// The solid pass leaves out dynamic meshes, which draw_merged_dynamic() draws; translucent
// ones, dynamic or not, are drawn here one by one.
void GlRenderer::draw_mesh_pass(const DrawList& frame, bool translucent) {
    const MeshUniforms& u = mesh_uniforms_;
    bool in_use = false;
    for (const MeshDrawItem& mesh : frame.meshes) {
        if ((mesh.color.a < 1.f) != translucent || mesh.color.a <= 0.f) continue;
        if (mesh.dynamic && !translucent) continue;
        int count = meshes_.bind(mesh);
        if (count == 0) continue;
        if (!in_use) {
            mesh_shader_.use();
            in_use = true;
        }
        Mat4 model = Mat4::from_column_major(mesh.model);
        std::array<float, 9> normal = model.normal_matrix();
        glUniformMatrix4fv(u.model, 1, GL_FALSE, model.m.data());
        glUniformMatrix3fv(u.normal, 1, GL_FALSE, normal.data());
        glUniform4f(u.color, mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a);
        glUniform1f(u.lit, mesh.unlit ? 0.f : 1.f);
        glDrawArrays(GL_TRIANGLES, 0, count);
        ++draw_calls_;
    }
}

void GlRenderer::draw_merged_dynamic(const DrawList& frame, const Mat4& view_proj) {
    dynamic_batch_.begin(ViewFrustum::from_view_proj(view_proj));
    for (const MeshDrawItem& mesh : frame.meshes)
        if (mesh.dynamic && mesh.color.a >= 1.f) dynamic_batch_.add(mesh);
    const std::vector<MergedVertex>& vertices = dynamic_batch_.finish();
    if (vertices.empty()) return;
    merged_shader_.use();
    int count = dynamic_stream_.upload(vertices);
    glDrawArrays(GL_TRIANGLES, 0, count);
    ++draw_calls_;
}

void GlRenderer::build_ui(const DrawList& frame, Vec2 size) {
    UiScaler scaler = UiScaler::for_screen(size);
    batch_.clear();
    for (const UiDrawItem& item : frame.ui) {
        if (item.kind == UiDrawItem::Kind::Text) {
            if (item.text.empty()) continue;
            int pixel_size = static_cast<int>(std::lround(item.font_size * scaler.scale));
            TextTexture text = texts_.find(item.text, pixel_size, item.bold, item.align);
            if (text.texture) batch_.add_text(item, scaler, text.texture, text.size);
        } else {
            batch_.add_image(item, scaler, sprites_.find(item.sprite));
        }
    }
}

void GlRenderer::draw_ui(Vec2 size) {
    const std::vector<UiVertex>& vertices = batch_.vertices();
    if (vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
        if (wanted == &ui_shader_) {
            glBindTexture(GL_TEXTURE_2D, range.texture);
            glBindSampler(0, range.pixel_exact ? nearest_sampler_ : 0);
        }
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
        ++draw_calls_;
    }
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
}

bool GlRenderer::save_screenshot(const std::string& path) {
    if (!has_frame_) return false;
    Vec2 size = screen_size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels);
    // OpenGL's rows start at the bottom, PNG's at the top.
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = dst + static_cast<std::size_t>(y) * surface->pitch;
        std::memcpy(row, &pixels[static_cast<std::size_t>(h - 1 - y) * row_bytes], row_bytes);
        for (std::size_t x = 3; x < row_bytes; x += 4) row[x] = 255;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) spdlog::warn("screenshot {} not saved: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace holdout
