#pragma once

namespace velmora::shell {

// Asks the system to show this application's details page, where the user grants permissions. The
// application loses focus while the page is up.
void OpenApplicationDetailsSettings();

} // namespace velmora::shell
