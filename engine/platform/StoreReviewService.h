// The store's rating prompt; the platform decides whether it really appears.
#pragma once

namespace Engine {

class StoreReviewService {
public:
    virtual ~StoreReviewService() = default;
    /// Asks for the rating prompt; may do nothing.
    virtual void RequestReview() = 0;
    /// Requests made so far in this run.
    virtual int requestCount() const = 0;
};

} // namespace Engine
