// Ordinal case-insensitive comparison of ASCII letters; other bytes compare as they are.
#include "persistence/CaseInsensitiveMap.h"
#include <algorithm>

namespace Corvane::Persistence {

namespace {
unsigned char Lower(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
} // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string ToLowerAscii(std::string_view text) {
    std::string out;
    AppendLowerAscii(text, out);
    return out;
}

void AppendLowerAscii(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (char c : text)
        out.push_back(static_cast<char>(Lower(c)));
}

} // namespace Corvane::Persistence
