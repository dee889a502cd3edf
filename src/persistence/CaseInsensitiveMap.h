// A map from text keys to values whose keys compare ordinally without regard to ASCII case, and which
// keeps its entries in insertion order under the spelling first used, so that stored JSON objects list
// their members in the order they were added.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Persistence {

/// Ordinal, ASCII-only case-insensitive ordering ("Pinball" == "PINBALL").
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// True when the two texts are equal ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// The text with ASCII letters lowered.
std::string ToLowerAscii(std::string_view text);
/// Appends `text` with its ASCII letters lowered to `out`, in the storage `out` already has.
void AppendLowerAscii(std::string_view text, std::string& out);

template <typename V> class CaseInsensitiveMap {
public:
    using Entry = std::pair<std::string, V>;

    /// The value under the key, or null.
    const V* Find(std::string_view key) const {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    V* Find(std::string_view key) {
        auto it = mIndex.find(key);
        return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
    }
    /// The value under the key, added as V{} (at the end) when absent. The reference stays valid until
    /// the next insertion.
    V& GetOrAdd(std::string_view key) {
        auto it = mIndex.find(key);
        if (it != mIndex.end()) return mEntries[it->second].second;
        mIndex.emplace(std::string(key), mEntries.size());
        mEntries.emplace_back(std::string(key), V{});
        return mEntries.back().second;
    }
    /// Replaces the value (keeping the first spelling and position of the key) or adds it.
    void Set(std::string_view key, V value) { GetOrAdd(key) = std::move(value); }
    bool Contains(std::string_view key) const { return mIndex.count(key) != 0; }
    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    void clear() {
        mEntries.clear();
        mIndex.clear();
    }
    /// Entries in insertion order.
    const std::vector<Entry>& entries() const { return mEntries; }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
    std::map<std::string, size_t, CaseInsensitiveLess> mIndex;
};

} // namespace Corvane::Persistence
