// Marks a text setting as holding a localization path, for editing tools; it does nothing at run time.
#pragma once

namespace Halverd::Localization::Attributes {

/// Tag for editing tools, declared beside a text setting that holds a path into the language table.
struct LocalizedStringAttribute {};

} // namespace Halverd::Localization::Attributes
