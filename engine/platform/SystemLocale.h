// The languages the player prefers, as the system reports them.
#pragma once
#include <string>
#include <vector>

namespace Engine::Platform {

/// Culture codes in order of preference ("de-AT", "de", "en-US"); each entry with a country is
/// followed by its bare language. Empty when the system reports none.
std::vector<std::string> PreferredCultures();

} // namespace Engine::Platform
