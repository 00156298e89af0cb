// The promotion site's 512 x 512 icon atlas arriving while the menu runs in a window: the game
// list and the atlas come from a table of answers, the atlas is decoded on a worker, cut into
// sixteen icons on the frame, and the icons drawn, so uploaded, by the renderer. Every frame
// from the request until all sixteen icons are on screen is timed; none may pass 16 ms.
// decode_ms is what the same decode costs where it ran before: inside one frame; quiet_max_ms
// is the slowest of the same menu's frames without a load.
// Run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1; without a display it is skipped.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/get_data_from_server.h"
#include "bench/bench_support.h"
#include "bench/frame_phases.h"
#include "bench/machine_info.h"
#include "bench/timed_window_frame.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/picture_book.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/world.h"
#include "platform/render/gl_renderer.h"
#include "platform/services/background_image_decode.h"
#include "platform/services/image_decoder.h"
#include "platform/services/memory_web_client.h"
#include "scenes/game_scenes.h"
#include "scenes/ui_builder.h"

namespace holdout {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kWarmUpFrames = 30;
constexpr int kLoads = 5;              // atlases loaded, one after another
constexpr int kMostFramesALoad = 600;  // a load that takes longer has failed
const std::string kSite = "http://promo.test/";
const std::string kPackage = "com.holdout.game";

// A 4 x 4 grid of coloured cells with some detail in each, as a JPEG of the quality sites use.
std::string atlas_jpeg() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            Uint8* p = pixels + y * surface->pitch + x * 4;
            const int cell = (y / 128) * 4 + x / 128;
            p[0] = static_cast<Uint8>(cell * 15 + (x * y) % 23);
            p[1] = static_cast<Uint8>((x ^ y) & 0xFF);
            p[2] = static_cast<Uint8>(200 - cell * 10);
            p[3] = 255;
        }
    std::string bytes(4 * 1024 * 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SaveJPG_RW(surface, out, 0, 90);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

std::string game_list() {
    std::string text;
    for (int k = 1; k <= 16; ++k)
        text += "com.holdout.site.game" + std::to_string(k) + ",Game " + std::to_string(k) + ",\n";
    for (int k = 1; k <= 5; ++k)
        text += "com.holdout.site.promo" + std::to_string(k) + (k < 5 ? ",\n" : "\n");
    return text;
}

// Sixteen tiles over the menu that draw the catalogue's icons as soon as they are there.
void icon_wall(Scene& scene) {
    SceneObject& wall = ui::canvas(scene, "icon_wall", 90);
    for (int k = 1; k <= 16; ++k) {
        SceneObject& tile = ui::node(wall, "icon_" + std::to_string(k), {0.f, 1.f},
                                     {80.f + 100.f * ((k - 1) % 4), -80.f - 100.f * ((k - 1) / 4)}, {96, 96});
        tile.add_component<RawImage>().texture = "promotion/icon/" + std::to_string(k);
    }
}

double decode_ms(const std::string& jpeg) {
    auto began = std::chrono::steady_clock::now();
    std::string why;
    auto picture = decode_image(jpeg, &why);
    benchmark::DoNotOptimize(picture);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

void BM_PromotionAtlasLoadsInWindow(benchmark::State& state) {
    add_machine_context();
    std::unique_ptr<SdlWindow> window = bench::open_window(state, "bench_promotion_atlas");
    if (!window) return;
    std::optional<FontFiles> fonts = bench::find_fonts(state, HOLDOUT_DATA);
    if (!fonts) return;
    std::unique_ptr<World> world = bench::world_past_tutorials(HOLDOUT_DATA);
    auto web = std::make_shared<MemoryWebClient>();
    world->set_service(web);
    world->set_service<WebClient>(web);
    auto book = std::make_shared<PictureBook>();
    world->set_service(book);
    const std::string jpeg = atlas_jpeg();
    web->serve_body(kSite + kPackage + "/compaign.html", game_list());
    web->serve_body(kSite + kPackage + "/ads.jpg", jpeg);
    GlRenderer renderer(*window, HOLDOUT_DATA, *fonts);
    if (!renderer.ok()) return state.SkipWithError("renderer shaders did not build");
    renderer.set_pictures(book.get());
    world->input().set_screen_size(window->size_pixels());
    world->scenes().load(kMainMenuScene);
    icon_wall(*world->scenes().active_scene());
    DrawList frame;
    for (int i = 0; i < kWarmUpFrames; ++i)
        bench::timed_window_frame(*window, renderer, *world, frame, kStep);

    std::vector<double> frame_ms;
    FramePhases phases;
    const double cpu_start = bench::process_cpu_ms();
    for (auto _ : state) {
        for (int load = 0; load < kLoads; ++load) {
            for (int k = 1; k <= 16; ++k) book->remove("promotion/icon/" + std::to_string(k));
            SceneObject& ads = world->scenes().active_scene()->create_object("promotion_catalogue");
            ads.set_active(false);
            auto& catalogue = ads.add_component<Get_Data_From_Server>();
            catalogue.MyWebLink = kSite;
            catalogue.own_package_id = kPackage;
            catalogue.store_page_prefix = "https://store.example.com/apps/details?id=";
            ads.set_active(true);
            // Until the last icon is drawn: the frame after it is in the book uploads it.
            int frames_after = -1;
            for (int i = 0; i < kMostFramesALoad && frames_after < 2; ++i) {
                FramePhases::Frame f = bench::timed_window_frame(*window, renderer, *world, frame, kStep);
                phases.add(f);
                frame_ms.push_back(FramePhases::total(f));
                if (frames_after >= 0 || book->find("promotion/icon/16")) ++frames_after;
            }
            if (frames_after < 2) return state.SkipWithError("the atlas never became icons");
            ads.destroy();
            bench::timed_window_frame(*window, renderer, *world, frame, kStep);
        }
    }
    state.counters["frames"] = static_cast<double>(frame_ms.size());
    state.counters["cpu_ms"] =
        (bench::process_cpu_ms() - cpu_start) / static_cast<double>(std::max<size_t>(1, frame_ms.size()));
    state.counters["median_ms"] = FramePhases::percentile(frame_ms, 0.5);
    state.counters["max_ms"] = FramePhases::percentile(frame_ms, 1.0);
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["decode_ms"] = decode_ms(jpeg);
    state.counters["atlas_kb"] = static_cast<double>(jpeg.size()) / 1024.0;
    state.counters["over_budget_frames"] = static_cast<double>(
        std::count_if(frame_ms.begin(), frame_ms.end(), [](double ms) { return ms > kFrameBudgetMs; }));
    // The same menu without a load, for what the machine gives any frame.
    std::vector<double> quiet_ms;
    for (int i = 0; i < 120; ++i)
        quiet_ms.push_back(
            FramePhases::total(bench::timed_window_frame(*window, renderer, *world, frame, kStep)));
    state.counters["quiet_max_ms"] = FramePhases::percentile(quiet_ms, 1.0);
    phases.print("BM_PromotionAtlasLoadsInWindow");
}
BENCHMARK(BM_PromotionAtlasLoadsInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// The decode alone, on the worker as the game runs it: started, then waited for.
void BM_PromotionAtlasDecodeOnWorker(benchmark::State& state) {
    const std::string jpeg = atlas_jpeg();
    for (auto _ : state) {
        BackgroundImageDecode decode(jpeg);
        while (!decode.is_done()) std::this_thread::yield();
        std::string why;
        auto picture = decode.take(&why);
        if (!picture) return state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_PromotionAtlasDecodeOnWorker)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
