// A UTC date-time with 100-nanosecond resolution counted from 0001-01-01T00:00:00, and its round-trip
// text form "yyyy-MM-ddTHH:mm:ss[.fffffff]Z" (fraction only when non-zero, without trailing zeros).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Persistence {

struct UtcTimestamp {
    /// 100-nanosecond ticks since 0001-01-01T00:00:00 UTC; 0 is the smallest date-time.
    int64_t ticks = 0;

    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    /// Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31T23:59:59.9999999, the largest date-time.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    /// The system clock now.
    static UtcTimestamp Now();
    static UtcTimestamp FromUnixSeconds(int64_t seconds) {
        return {UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND};
    }
    /// Whole seconds since 1970-01-01 (rounded towards the past).
    int64_t UnixSeconds() const;

    /// "2026-12-22T21:10:15.12Z"; the smallest date-time is "0001-01-01T00:00:00Z".
    std::string ToRoundTripString() const;
    /// The same text appended to `out` (which keeps its storage).
    void AppendRoundTrip(std::string& out) const;
    /// Reads the round-trip form (the "Z" may be missing; an offset "+hh:mm"/"-hh:mm" is converted to
    /// UTC). Nothing for any other text or a date outside years 1 to 9999.
    static std::optional<UtcTimestamp> Parse(std::string_view text);

    bool operator==(const UtcTimestamp&) const = default;
};

} // namespace Corvane::Persistence
