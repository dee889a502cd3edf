// A runtime's frame clock, frames per step and frame gate: what a replay uses to give back recorded
// frame times, play faster and hold still while its controls stay awake.
#include "engine/base/Time.h"
#include "engine/core/Runtime.h"
#include "engine/core/System.h"
#include <gtest/gtest.h>

using Engine::Runtime;
using Engine::Time;

namespace {
struct Hooks : Engine::System {
    int begins = 0, renders = 0, animates = 0;
    void BeginFrame() override { ++begins; }
    void Animate(float, float) override { ++animates; }
    void Render() override { ++renders; }
};
} // namespace

TEST(FrameClock, GivesItsFrameTimesRunsSeveralFramesAStepAndHoldsBehindAClosedGate) {
    Runtime runtime(Runtime::Config{1.0f / 60.0f, 1, true});
    auto owned = std::make_unique<Hooks>();
    Hooks& hooks = *owned;
    runtime.AddSystem(std::move(owned));
    std::vector<float> given = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f};
    size_t next = 0;
    runtime.SetFrameClock([&]() -> std::optional<float> {
        if (next >= given.size()) return std::nullopt;
        return given[next++];
    });
    const int start = Time::frameCount();
    runtime.Step();
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.01f);
    runtime.SetFramesPerStep(3);
    runtime.Step();
    EXPECT_EQ(Time::frameCount() - start, 4) << "one step, then three frames in one step";
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.04f);

    bool open = false;
    runtime.SetFrameGate([&open] { return open; });
    const int held = Time::frameCount();
    const int animates = hooks.animates, begins = hooks.begins, renders = hooks.renders;
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(Time::frameCount(), held) << "no frame runs behind a closed gate";
    EXPECT_EQ(hooks.animates, animates);
    EXPECT_EQ(hooks.begins, begins + 2) << "input is still read";
    EXPECT_EQ(hooks.renders, renders + 2) << "the frame is still drawn";
    EXPECT_EQ(next, 4u) << "the clock gives nothing while held";

    open = true;
    runtime.Step(); // the last given frame, then one frame of the configured length, and no more
    EXPECT_EQ(Time::frameCount() - held, 2);
    EXPECT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
}
