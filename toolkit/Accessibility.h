#pragma once

namespace tk {

// Tells assistive technology what the toolkit's own windows and controls are: windows read as
// windows or dialogs, text controls as static text and picture boxes as graphics, where Qt
// would see only plain widgets.
void installAccessibleRoles();

} // namespace tk
