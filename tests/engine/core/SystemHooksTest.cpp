// The runtime calls each system only in the hooks its type overrides: these systems override
// different hooks, one is added through its base type and one is added while a hook runs, and every
// hook must still reach the right systems in their order.
#include "support/EngineFixture.h"

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {

class Logged : public System {
public:
    Logged(Strings* log, std::string tag, int order = 0) : mLog(log), mTag(std::move(tag)), mOrder(order) {}
    int order() const override { return mOrder; }

protected:
    void Note(const char* hook) { mLog->push_back(mTag + ":" + hook); }

private:
    Strings* mLog;
    std::string mTag;
    int mOrder;
};

class Framing : public Logged {
public:
    using Logged::Logged;
    void BeginFrame() override { Note("Begin"); }
    void EndFrame() override { Note("End"); }
};

class Stepping : public Logged {
public:
    using Logged::Logged;
    void FixedStep(float) override { Note("Fixed"); }
    void Render() override { Note("Render"); }
};

/// Overrides more than the type it is added as.
class MoreStepping : public Stepping {
public:
    using Stepping::Stepping;
    void Animate(float, float) override { Note("Animate"); }
};

/// Adds a system of its own during its first Animate.
class Adding : public Logged {
public:
    using Logged::Logged;
    Runtime* runtime = nullptr;
    Strings* log = nullptr;
    void Animate(float, float) override {
        Note("Animate");
        if (runtime) runtime->AddSystem(std::make_unique<Framing>(log, "late", -1));
        runtime = nullptr;
    }
};

} // namespace

static_assert(System::HooksOf<Framing>() ==
              ((1u << System::HOOK_BEGIN_FRAME) | (1u << System::HOOK_END_FRAME)));
static_assert(System::HooksOf<System>() == 0);

TEST(SystemHooks, EachSystemHearsTheHooksItOverridesInOrder) {
    Strings log;
    {
        Runtime runtime(Runtime::Config{1.0f / 60.0f, 1u, true});
        runtime.AddSystem(std::make_unique<Framing>(&log, "b", 2));
        runtime.AddSystem(std::make_unique<Stepping>(&log, "a", 1));
        runtime.AddSystem(std::unique_ptr<Stepping>(std::make_unique<MoreStepping>(&log, "more", 3)));
        auto adding = std::make_unique<Adding>(&log, "add", 4);
        adding->runtime = &runtime;
        adding->log = &log;
        runtime.AddSystem(std::move(adding));
        runtime.Step(0.02f); // one fixed step
        EXPECT_EQ(log, (Strings{"b:Begin", "a:Fixed", "more:Fixed", "more:Animate", "add:Animate", "a:Render",
                                "more:Render", "late:End", "b:End"}));
        log.clear();
        runtime.Step(0.02f); // one fixed step
        EXPECT_EQ(log, (Strings{"late:Begin", "b:Begin", "a:Fixed", "more:Fixed", "more:Animate",
                                "add:Animate", "a:Render", "more:Render", "late:End", "b:End"}));
    }
}
