/*
 * Keeps the queue as a text file with one JSON line per event. Load reads it whole and, if
 * anything in it is damaged, has Replace write back the good lines; Append and Replace pass their
 * work and error text on to the file helpers.
 */
#include "platform/analytics/EventQueueFile.h"

#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/AppendOnlyFile.h"
#include "util/AtomicFileWrite.h"

#include <fstream>
#include <sstream>

namespace velmora::analytics {

std::deque<std::string> EventQueueFile::Load(std::string& error) const {
  std::deque<std::string> lines;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec))
    return lines;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    error = "cannot read " + file_.string();
    return lines;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();

  // A last line without its line break counts as damage even if it parses, since the next append
  // would be glued onto it.
  bool clean = content.empty() || content.back() == '\n';
  std::istringstream reader(content);
  for (std::string line; std::getline(reader, line);) {
    if (ParseJsonLine(line))
      lines.push_back(line);
    else
      clean = false;
  }
  if (!clean && !Replace(lines, error))
    error = "cannot repair " + file_.string() + ": " + error;
  return lines;
}

bool EventQueueFile::Append(const std::string& line, std::string& error) const {
  return AppendLine(file_, line, error);
}

bool EventQueueFile::Replace(const std::deque<std::string>& lines, std::string& error) const {
  std::string content;
  for (const auto& line : lines)
    content += line + '\n';
  return util::ReplaceFileAtomically(file_, content, error);
}

} // namespace velmora::analytics
