// Line-break opportunities through icu::BreakIterator, the iterator kept once made.
#include "engine/render/LineBreaks.h"
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Engine {

namespace {

icu::BreakIterator* LineIterator() {
    // Made once: building the rules costs far more than a walk over a label's text.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return iterator.get();
}

} // namespace

void LineBreaks::Find(std::u32string_view text, std::vector<uint8_t>& breakBefore) {
    breakBefore.assign(text.size(), 0);
    icu::BreakIterator* lines = LineIterator();
    if (!lines) {
        for (size_t i = 1; i < text.size(); ++i)
            breakBefore[i] = text[i - 1] == U' ' && text[i] != U' ';
        return;
    }
    // Kept between calls with their storage, so that a label's changing text finds its breaks without
    // taking memory: the text in UTF-16, and the offset where each code point starts in it.
    thread_local icu::UnicodeString utf16;
    thread_local std::vector<int32_t> offsets;
    utf16.remove();
    offsets.clear();
    for (char32_t cp : text) {
        offsets.push_back(utf16.length());
        utf16.append(static_cast<UChar32>(cp));
    }
    lines->setText(utf16);
    size_t index = 0;
    for (int32_t at = lines->next(); at != icu::BreakIterator::DONE && at < utf16.length();
         at = lines->next()) {
        while (index < offsets.size() && offsets[index] < at)
            ++index;
        if (index < offsets.size() && offsets[index] == at && index > 0) breakBefore[index] = 1;
    }
}

} // namespace Engine
