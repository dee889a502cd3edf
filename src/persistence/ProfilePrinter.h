// Prints the stored stats model of a data folder as JSON, for backups, inspection and support. It
// reads the stored-settings file without opening it as the store, so it creates and changes nothing.
#pragma once
#include <cstdio>
#include <string>

namespace Corvane::Persistence {

class ProfilePrinter {
public:
    /// Writes the "default" model (Id, Values, Timestamp, HighScoreTables) to `out` and returns 0.
    /// A folder without a store or a store without the model prints an empty one. A missing folder,
    /// a store file or stored text that cannot be read is an error on `err` and returns 1; members
    /// that cannot be read are named on `err`, the rest is printed, and it returns 1.
    static int Print(const std::string& dataDir, std::FILE* out, std::FILE* err);
};

} // namespace Corvane::Persistence
