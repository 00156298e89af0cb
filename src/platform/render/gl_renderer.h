#pragma once
// Draws a DrawList with OpenGL ES 3: the 3D meshes (lit, textured, fogged), the blob shadows and
// the sky, and then the interface over them in one vertex upload and one draw per texture change.
// Solid meshes marked dynamic are moved into world space on the CPU and drawn together in one
// streamed draw first, leaving out those wholly out of view; every other mesh is drawn on its own
// from a cached buffer, the solid ones nearest first, translucent ones last. The sky fills what
// the solid meshes left, and the shadows go in one draw over them.
// Create it after the window (whose GL context must be current) and destroy it before the window.
// Frame order for the app: render(frame), then save_screenshot() if wanted, then window.swap().

#include <filesystem>
#include <string>

#include "platform/engine/draw_list.h"
#include "platform/render/camera_matrices.h"
#include "platform/render/dynamic_mesh_batch.h"
#include "platform/render/dynamic_mesh_stream.h"
#include "platform/render/gl_shader.h"
#include "platform/render/mesh_buffers.h"
#include "platform/render/opaque_draw_order.h"
#include "platform/render/program_binary_cache.h"
#include "platform/render/shadow_batch.h"
#include "platform/render/sky_gradient.h"
#include "platform/render/sprite_textures.h"
#include "platform/render/text_textures.h"
#include "platform/render/ui_batch.h"
#include "platform/render/world_textures.h"

namespace holdout {

class SdlWindow;

class GlRenderer final : public Renderer {
  public:
    // `fonts` as find_font_files() gives them.
    GlRenderer(const SdlWindow& window, std::filesystem::path data_dir, const FontFiles& fonts);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // False when the shaders did not build; render() then only clears the screen.
    bool ok() const { return ok_; }

    void render(const DrawList& frame) override;
    // Pictures made at run time that interface images may name as sprites; none by default.
    void set_pictures(const PictureBook* pictures) { sprites_.set_pictures(pictures); }
    // Text textures not drawn since the mark was taken are let go (see TextTextures).
    std::uint64_t text_use_mark() const { return texts_.use_mark(); }
    void release_texts_unused_since(std::uint64_t mark) { texts_.release_unused_since(mark); }
    // Reads the frame just rendered from the back buffer, so call it before the swap.
    bool save_screenshot(const std::string& path) override;
    Vec2 screen_size() const override;

    // Draw calls issued by the last render(), for budgets and benchmarks.
    int last_draw_calls() const { return draw_calls_; }
    // Where the last render() spent its time: building vertices on the CPU, then issuing GL calls
    // (a software rasteriser does most of its drawing later, at the swap).
    struct Times {
        double build_ms = 0.0, submit_ms = 0.0;
    };
    const Times& last_times() const { return times_; }

  private:
    // Locations of the per-frame uniforms both mesh programs share.
    struct SceneUniforms {
        int view_proj = -1, to_light = -1, camera = -1, fog = -1, fog_color = -1;
    };

    bool build_ui_shaders();
    bool build_world_shaders();
    void create_ui_objects();
    void create_world_objects();
    static SceneUniforms scene_uniforms(const GlShader& shader);
    static void set_scene_uniforms(const SceneUniforms& u, const DrawList& frame, const float* view_proj);
    Mat4 build_world(const DrawList& frame, Vec2 size);
    void draw_world(const DrawList& frame, const Mat4& view_proj);
    // What the meshes drawn one by one in a pass have set up so far.
    struct MeshPass {
        bool in_use = false;
        bool may_cull = false;  // solid meshes: a closed one seen from outside hides its back faces
        int culling = -1;       // what is set: 0 none, else the front face's winding
    };
    void draw_solid_meshes(const DrawList& frame);
    void draw_translucent_meshes(const DrawList& frame);
    void draw_mesh(const MeshDrawItem& mesh, MeshPass& pass, Vec3 eye, float near_plane);
    static void set_culling(const MeshDrawItem& mesh, const HullShape& hull, MeshPass& pass, Vec3 eye,
                            float near_plane);
    void draw_merged_dynamic();
    void draw_shadows();
    void draw_sky();
    void build_ui(const DrawList& frame, Vec2 size);
    void draw_ui(Vec2 size);

    const SdlWindow& window_;
    bool ok_ = false;
    bool world_shaders_tried_ = false;
    bool world_ok_ = false;
    bool has_frame_ = false;
    // Drawn by the CPU (llvmpipe and the like): see draw_world().
    bool software_rasteriser_ = false;
    int draw_calls_ = 0;
    Times times_;
    ProgramBinaryCache program_cache_ = ProgramBinaryCache::for_user();
    GlShader mesh_shader_;
    GlShader merged_shader_;  // per-vertex colour, for the merged dynamic meshes
    GlShader sky_shader_;
    GlShader shadow_shader_;
    GlShader ui_shader_;
    GlShader solid_shader_;  // plain rects skip the texture fetch, the costliest step on software GL
    SpriteTextures sprites_;
    TextTextures texts_;
    WorldTextures textures_;
    MeshBuffers meshes_;
    OpaqueDrawOrder solid_order_;
    DynamicMeshBatch dynamic_batch_;
    DynamicMeshStream dynamic_stream_;
    ShadowBatch shadows_;
    SkyGradient sky_;
    UiBatch batch_;
    unsigned ui_vao_ = 0, ui_vbo_ = 0;
    unsigned shadow_vao_ = 0, shadow_vbo_ = 0;
    unsigned sky_vao_ = 0, sky_vbo_ = 0;
    unsigned nearest_sampler_ = 0;
    struct MeshUniforms {
        int model = -1, normal = -1, color = -1, lit = -1, uv_scale = -1, layer = -1;
    } mesh_uniforms_;
    SceneUniforms mesh_scene_uniforms_, merged_scene_uniforms_, shadow_scene_uniforms_;
    int ui_screen_uniform_ = -1;
    int solid_screen_uniform_ = -1;
};

}  // namespace holdout
