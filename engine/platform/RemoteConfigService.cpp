// Names of the configuration origins, for log lines and reports.
#include "engine/platform/RemoteConfigService.h"

namespace Engine {

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Cached:
        return "cached";
    case ConfigOrigin::Remote:
        return "remote";
    case ConfigOrigin::Default:
        break;
    }
    return "default";
}

} // namespace Engine
