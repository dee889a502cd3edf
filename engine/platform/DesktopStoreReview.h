// Desktop store-review prompt: there is no store to rate in, so a request is logged and counted.
#pragma once
#include "engine/platform/StoreReviewService.h"

namespace Engine {

class DesktopStoreReview : public StoreReviewService {
public:
    void RequestReview() override;
    int requestCount() const override { return mCount; }

private:
    int mCount = 0;
};

} // namespace Engine
