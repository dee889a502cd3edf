// Cost of the localization calls a screen makes: a lookup in the shipped English table (one hash
// probe plus case folding of the path), a lookup with a case transform, title case, the lookup and
// composite format of a text with two numbers, and the friendly duration text.
#include "engine/base/Log.h"
#include "localization/Localization.h"
#include "localization/LocalizationUtils.h"
#include "localization/extensions/TimeSpanExtensions.h"
#include "localization/utils/FriendlyDurationProvider.h"
#include <benchmark/benchmark.h>

using namespace Halverd::Localization;

namespace {

void LoadEnglish() {
    static bool loaded = [] {
        Engine::Log::SetEchoLevel(Engine::LogLevel::Warning);
        Localization::Load(Language("English", "en"));
        return true;
    }();
    (void)loaded;
}

void Get(benchmark::State& state) {
    LoadEnglish();
    for (auto _ : state)
        benchmark::DoNotOptimize(Localization::Get("level_lockdesc_MiniGolf"));
}
BENCHMARK(Get);

void GetUpperCase(benchmark::State& state) {
    LoadEnglish();
    for (auto _ : state)
        benchmark::DoNotOptimize(Localization::Get("level_name_MiniGolf", UI::TextTransform::UpperCase));
}
BENCHMARK(GetUpperCase);

void TitleCase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LocalizationUtils::ToTitleCase("pass ten obstacles in ONE round", "en-US"));
}
BENCHMARK(TitleCase);

void FormatTwoNumbers(benchmark::State& state) {
    LoadEnglish();
    const std::vector<FormatArg> args = {10, 50};
    for (auto _ : state)
        benchmark::DoNotOptimize(CompositeFormat::Format(Localization::Get("ad_eanDesc"), args));
}
BENCHMARK(FormatTwoNumbers);

void FriendlyDuration(benchmark::State& state) {
    LoadEnglish();
    Halverd::Localization::Utils::FriendlyDurationProvider provider;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Halverd::Localization::Extensions::TimeSpanExtensions::ToLocalizedFriendlyString(
                std::chrono::seconds(4 * 60 + 30), provider));
}
BENCHMARK(FriendlyDuration);

} // namespace

BENCHMARK_MAIN();
