// Cases run on each instruction set the wide mixer was built for that this CPU runs, so that each of
// its bodies is checked here: the fixture holds dispatch to the case's target, the names say which.
#pragma once
#include "engine/audio/WideResampler.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <hwy/targets.h>
#include <string>
#include <tuple>

namespace Testing {

template <class P> class OnEachTarget : public testing::TestWithParam<std::tuple<P, int64_t>> {
protected:
    void SetUp() override {
        hwy::SetSupportedTargetsForTest(target());
        ASSERT_STREQ(Engine::WideResampler::TargetName(), hwy::TargetName(target()));
    }
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
    const P& param() const { return std::get<0>(this->GetParam()); }
    int64_t target() const { return std::get<1>(this->GetParam()); }
};

/// The targets to combine with a list of cases.
inline auto EachTarget() {
    return testing::ValuesIn(hwy::SupportedAndGeneratedTargets());
}

/// Test names "<target>_<index>".
struct TargetName {
    template <class P>
    std::string operator()(const testing::TestParamInfo<std::tuple<P, int64_t>>& info) const {
        return std::string(hwy::TargetName(std::get<1>(info.param))) + "_" + std::to_string(info.index);
    }
};

} // namespace Testing
