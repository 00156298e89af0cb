// Reading the promotion site's game list: it arrives during play and is read within one frame,
// so it is kept to 20 µs or less.

#include <benchmark/benchmark.h>

#include <string>

#include "ads/get_data_from_server.h"
#include "bench/machine_info.h"

namespace holdout {
namespace {

// Sixteen games with names, a few extra pieces, then the five promotion ids, spread over lines
// with blanks as a hand-edited file has them.
std::string realistic_list() {
    std::string text;
    for (int k = 1; k <= 16; ++k)
        text += " com.maker.shooting_game" + std::to_string(k) + " ,\n Game of the Year Edition " +
                std::to_string(k) + ",\n";
    text += "spare,pieces,";
    for (int k = 1; k <= 5; ++k) text += "\ncom.maker.promotion" + std::to_string(k) + (k < 5 ? "," : "\n");
    return text;
}

void BM_ReadPromotionList(benchmark::State& state) {
    const std::string text = realistic_list();
    for (auto _ : state) {
        Get_Data_From_Server catalogue;
        catalogue.store_page_prefix = "https://store.example.com/apps/details?id=";
        auto read = catalogue.read_catalogue(text);
        if (read != Get_Data_From_Server::ListRead::Whole) {
            state.SkipWithError("the list was not read whole");
            break;
        }
        benchmark::DoNotOptimize(catalogue.native_links);
    }
    state.counters["budget_us"] = 20;
}
BENCHMARK(BM_ReadPromotionList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
