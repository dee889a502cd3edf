// Ordinal case-insensitive comparison of ASCII letters; other bytes compare as they are.
#include "persistence/CaseInsensitiveMap.h"
#include "engine/base/Ascii.h"
#include <algorithm>

namespace Corvane::Persistence {

using Engine::LowerAscii;

// Orders, compares and lowers text with only ASCII letters folded. The ordering compares lowered
// characters one by one, and a text that is a prefix of another sorts first. ToLowerAscii is
// AppendLowerAscii run on an empty string.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Engine::EqualsIgnoringAsciiCase(a, b);
}

std::string ToLowerAscii(std::string_view text) {
    std::string out;
    AppendLowerAscii(text, out);
    return out;
}

void AppendLowerAscii(std::string_view text, std::string& out) {
    // Counts what out already holds, so the loop does not reallocate midway.
    out.reserve(out.size() + text.size());
    for (char c : text)
        out.push_back(static_cast<char>(LowerAscii(c)));
}

} // namespace Corvane::Persistence
