// The texts in other languages. Switching the language in the menu with every label of the scene
// live (each panel shown at once), as a choice on the language page reloads the table and
// re-translates what shows: German and Arabic by turns, so that each switch reads its file and
// Arabic also passes through the shaper. Shaping one 200-character Arabic line, first as the
// label asks again (kept per text), then as a new text would be.

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "audio_language/langauge_changer_ui_text.h"
#include "audio_language/language_changer_manager.h"
#include "bench/bench_support.h"
#include "bench/machine_info.h"
#include "platform/engine/run_state.h"
#include "platform/engine/world.h"
#include "platform/services/icu_text_shaper.h"
#include "progress/prefs_keys.h"
#include "scenes/game_scenes.h"

namespace holdout {
namespace {

constexpr int kGerman = 3;
constexpr int kArabic = 5;

std::unique_ptr<World> menu_with_every_label_showing(size_t& labels) {
    reset_run_state();
    spdlog::set_level(spdlog::level::warn);
    WorldOptions options;
    options.data_dir = HOLDOUT_DATA;
    auto world = std::make_unique<World>(nullptr, options);
    world->prefs().set_int(keys::kLanguageSelected, 1);
    register_game_scenes(*world, bench::shipped_config(HOLDOUT_DATA));
    world->scenes().load(kMainMenuScene);
    world->step(1.0 / 60.0);
    // Showing a panel may hide another (tabs, pages); a few rounds leave them all showing.
    for (int round = 0; round < 4; ++round)
        world->scenes().active_scene()->for_each_object([](SceneObject& o) { o.set_active(true); });
    labels = world->find_components<Langauge_Changer_UI_Text>().size();
    return world;
}

void BM_LanguageSwitchWithTheWholeMenuShowing(benchmark::State& state) {
    size_t labels = 0;
    std::unique_ptr<World> world = menu_with_every_label_showing(labels);
    int next = kGerman;
    for (auto _ : state) {
        Language_Changer_Manager::select_language(*world, next);
        next = next == kGerman ? kArabic : kGerman;
    }
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(BM_LanguageSwitchWithTheWholeMenuShowing)->Unit(benchmark::kMillisecond);

// 200 characters of Arabic words, spaces and digits.
std::string arabic_line() {
    const std::string words[] = {"احم", "المجمع", "من", "موجة", "الجنود", "3", "غارات", "جوية"};
    std::string line;
    size_t characters = 0;
    for (size_t i = 0; characters < 200; ++i) {
        const std::string& word = words[i % std::size(words)];
        line += word + " ";
        characters += word == "3" ? 2 : word.size() / 2 + 1;  // two bytes an Arabic letter
    }
    return line;
}

void BM_ShapeArabicLineAskedAgain(benchmark::State& state) {
    IcuTextShaper shaper;
    const std::string line = arabic_line();
    shaper.shape(line);
    for (auto _ : state) benchmark::DoNotOptimize(shaper.shape(line));
}
BENCHMARK(BM_ShapeArabicLineAskedAgain)->Unit(benchmark::kMicrosecond);

void BM_ShapeArabicLineNew(benchmark::State& state) {
    const std::string line = arabic_line();
    for (auto _ : state) {
        IcuTextShaper shaper;
        benchmark::DoNotOptimize(shaper.shape(line));
    }
}
BENCHMARK(BM_ShapeArabicLineNew)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
