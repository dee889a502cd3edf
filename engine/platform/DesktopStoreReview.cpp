// Logs and counts store-review requests.
#include "engine/platform/DesktopStoreReview.h"
#include "engine/base/Log.h"
#include <fmt/format.h>

namespace Engine {

void DesktopStoreReview::RequestReview() {
    ++mCount;
    if (Log::Heard(LogLevel::Debug)) Log::Debug(fmt::format("Store review requested ({} this run)", mCount));
}

} // namespace Engine
