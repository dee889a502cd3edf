#include "localization/PseudoLocale.h"

namespace Halverd::Localization {

namespace {
/// The accented form of an ASCII letter (UTF-8), or null to keep it.
const char* Accented(char c) {
    switch (c) {
    case 'a':
        return "á";
    case 'e':
        return "é";
    case 'i':
        return "í";
    case 'o':
        return "ö";
    case 'u':
        return "ü";
    case 'y':
        return "ý";
    case 'c':
        return "ç";
    case 'n':
        return "ñ";
    case 'A':
        return "Å";
    case 'E':
        return "É";
    case 'I':
        return "Í";
    case 'O':
        return "Ö";
    case 'U':
        return "Ü";
    case 'C':
        return "Ç";
    case 'N':
        return "Ñ";
    default:
        return nullptr;
    }
}

bool IsVowel(char c) {
    switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return true;
    default:
        return false;
    }
}
} // namespace

std::string PseudoLocale::Text(std::string_view english) {
    std::string out = "[";
    size_t letters = 0, added = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        const char c = english[i];
        // Placeholders and markup pass unchanged: the code and the label read them.
        if (c == '{' || c == '<') {
            const size_t close = english.find(c == '{' ? '}' : '>', i);
            if (close != std::string_view::npos) {
                out.append(english.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        const char* accented = Accented(c);
        out += accented ? accented : std::string(1, c);
        if (c != ' ') ++letters;
        // Every other vowel is doubled, which lengthens words the way longer languages do.
        if (IsVowel(c) && (letters % 2 == 0)) {
            out += accented;
            ++added;
        }
    }
    // Then filler up to about 40 % more letters than the English.
    for (size_t want = (letters * 2 + 4) / 5; added < want; ++added)
        out += "·";
    out += "]";
    return out;
}

} // namespace Halverd::Localization
