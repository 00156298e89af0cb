#pragma once
// What one frame shows, in the order it is drawn: produced by the engine, consumed by a renderer.
// Interface coordinates are canvas pixels with the origin at the bottom left: the canvas holds
// the whole 1280 x 720 reference box and extends beyond it in the screen's aspect.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace holdout {

constexpr float kReferenceWidth = 1280.f;
constexpr float kReferenceHeight = 720.f;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;
    Color color;
    // Image: sprite name ("" is a plain filled rectangle; see Renderer for built-in shapes).
    std::string sprite;
    FillMethod fill_method = FillMethod::None;
    float fill_amount = 1.f;  // 0 … 1
    int fill_origin = 0;      // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fill_clockwise = true;
    // Text: UTF-8, vertically centred in rect.
    std::string text;
    float font_size = 24.f;  // reference pixels
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// A triangle mesh in world space, already transformed, with one colour per mesh.
struct MeshDrawItem {
    const std::vector<Vec3>* positions = nullptr;  // three per triangle
    const std::vector<Vec3>* normals = nullptr;    // one per vertex
    const std::vector<Vec2>* uvs = nullptr;        // one per vertex, or none
    float model[16] = {};                          // column-major model matrix
    Color color;
    bool unlit = false;
    bool dynamic = false;      // small and moving: the renderer may merge it with others into one draw
    std::string_view texture;  // a name under data/textures/, valid for the frame; empty for none
    float uv_scale = 1.f;
};

// A soft dark patch lying on the ground: a rectangle of half_size around centre, turned so that
// its x runs along axis_x, fading out over softness metres beyond its edge.
struct ShadowDrawItem {
    Vec3 centre;
    Vec3 axis_x{1.f, 0.f, 0.f};  // horizontal, unit length
    Vec2 half_size{0.2f, 0.2f};
    float softness = 0.4f;
    float darkness = 0.45f;
};

struct CameraView {
    Vec3 position;
    Quat rotation;
    float field_of_view = 60.f;  // vertical, degrees
    float near_plane = 0.1f;
    float far_plane = 500.f;
};

struct DrawList {
    Color clear_color = Color::rgba(20, 24, 30);
    bool has_camera = false;
    CameraView camera;
    Color fog_color = Color::rgba(160, 170, 180);
    float fog_start = 40.f, fog_end = 160.f;
    // Low enough for the sun to show above the horizon when the player turns towards it.
    Vec3 light_direction{0.4f, -0.62f, 0.68f};  // from behind a player who faces north
    bool sky = false;
    Color zenith_color = Color::rgba(86, 138, 206);
    std::vector<MeshDrawItem> meshes;
    std::vector<ShadowDrawItem> shadows;
    std::vector<UiDrawItem> ui;
    // Size of the interface's canvas space: at least 1280 x 720, in the screen's aspect.
    Vec2 ui_size{kReferenceWidth, kReferenceHeight};
    float ui_scale = 1.f;  // the player's interface scale, as Input holds it

    void clear() {
        has_camera = false;
        sky = false;
        meshes.clear();
        shadows.clear();
        ui.clear();
    }
};

// Turns draw lists into pixels. The window backend and the headless renderer implement it.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& frame) = 0;
    // Saves the last frame rendered as a PNG; false when this renderer has no pixels.
    virtual bool save_screenshot(const std::string& path) = 0;
    virtual Vec2 screen_size() const = 0;  // pixels
};

class HeadlessRenderer final : public Renderer {
  public:
    void render(const DrawList& frame) override { last_item_count_ = frame.ui.size() + frame.meshes.size(); }
    bool save_screenshot(const std::string&) override { return false; }
    Vec2 screen_size() const override { return {kReferenceWidth, kReferenceHeight}; }
    size_t last_item_count() const { return last_item_count_; }

  private:
    size_t last_item_count_ = 0;
};

}  // namespace holdout
