#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::runner {

// Puts every screenshot of the demo's transcript folders (<folder>/screens/*.png, in folder and name
// order) on one picture, labelled "<scenario>/<name>", and writes it to `file`. Returns the number of
// screenshots on it (0: nothing written); a picture that cannot be read is skipped with a message.
int WriteDemoContactSheet(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& file, std::string& messages);

} // namespace velmora::runner
