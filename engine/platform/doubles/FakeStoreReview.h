// Test double of the store-review prompt: counts requests.
#pragma once
#include "engine/platform/StoreReviewService.h"

namespace Engine::Doubles {

class FakeStoreReview : public StoreReviewService {
public:
    void RequestReview() override { ++count; }
    int requestCount() const override { return count; }
    int count = 0;
};

} // namespace Engine::Doubles
