// Test double of the privacy-link service: holds the last request until the test answers it.
#pragma once
#include "engine/platform/PrivacyLinkService.h"

namespace Engine::Doubles {

class FakePrivacyLink : public PrivacyLinkService {
public:
    void Request(Callback onSuccess, Callback onFailure) override {
        ++requestCount;
        mSuccess = std::move(onSuccess);
        mFailure = std::move(onFailure);
    }
    /// Answers the pending request; does nothing when none is pending.
    void Succeed(const std::string& address) { Answer(mSuccess, address); }
    void Fail(const std::string& reason) { Answer(mFailure, reason); }

    bool available() const override { return offered; }

    int requestCount = 0;
    bool offered = true;

private:
    void Answer(Callback& which, const std::string& text) {
        Callback call = std::move(which);
        mSuccess = nullptr;
        mFailure = nullptr;
        if (call) call(text);
    }
    Callback mSuccess;
    Callback mFailure;
};

} // namespace Engine::Doubles
