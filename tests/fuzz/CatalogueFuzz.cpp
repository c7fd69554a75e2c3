// A catalogue record, its wall animation and its figures, against the real content folder.
#include "FuzzInput.h"
#include "QuietLog.h"
#include "catalogue/MonumentRecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::MonumentRecordReader;
  velmora::fuzz::QuietLog log;
  const auto text = velmora::fuzz::Text(data, size);
  const std::filesystem::path content = VELMORA_CONTENT_DIR;
  MonumentRecordReader::Read(text, "catalogue/Monument07.json", content, log);
  MonumentRecordReader::ReadAnimationData(text, "animations/Monument07.json", content, log);
  MonumentRecordReader::ReadMonumentFigures(text, "catalogue/Monument07.figures.json", content, log);
  return 0;
}
