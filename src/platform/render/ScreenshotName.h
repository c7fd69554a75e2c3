#pragma once

#include <string>

namespace velmora::render {

// Whether a screenshot name can be used as a file name as it stands: letters, digits, '-', '_' and '.',
// not starting with '.', 1 to 100 characters. Names come from scenario files, so nothing that could
// climb out of the screens folder or name a device gets through.
bool IsPlainScreenshotName(const std::string& name);

} // namespace velmora::render
