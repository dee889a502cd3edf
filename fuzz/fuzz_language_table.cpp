// Language files: any bytes give a table or an error, never an exception or a crash.
#include "localization/LanguageTable.h"
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto table = Halverd::Localization::LanguageTable::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (table.size() > 0 && !error.empty()) __builtin_trap(); // a table comes with no error
    return 0;
}
