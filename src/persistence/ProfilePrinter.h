// Prints the stored stats model of a data folder as JSON, for backups, inspection and support. It
// reads the stored-settings file without opening it as the store, so it creates and changes nothing.
#pragma once
#include <cstdio>
#include <string>

namespace Corvane::Persistence {

class ProfilePrinter {
public:
    /// Writes the "default" model (Id, Values, Timestamp, HighScoreTables) to `out` and returns 0.
    /// With no stored model it writes an empty one; with a stored text that cannot be read it writes
    /// an error to `err` and returns 1.
    static int Print(const std::string& dataDir, std::FILE* out, std::FILE* err);
};

} // namespace Corvane::Persistence
