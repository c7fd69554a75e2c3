#pragma once

#include "engine/Component.h"

#include <string>
#include <string_view>

namespace velmora {

// Refreshes the biography texts (name, date, place, description) of the catalogue records from the
// web portal's figure list at start-up. A response that applies cleanly is kept in figures.dat; when
// the service cannot be reached the kept response is applied instead.
class LoadDB : public engine::Component {
public:
  static constexpr std::string_view FigureListPath = "api/monuments/read_monument.php";
  static constexpr std::string_view FigureListQuery = "monument_type=figure";
  static constexpr std::string_view FileName = "figures.dat";

  bool enableDatabaseFetch = true;
  std::string url;                // from the web portal setting; empty: no request is made
  std::string filePath{FileName}; // inside the persistent data folder once created

  // Starts a fetch of `url`.
  void GetFigureData();
  // Applies the kept response, if there is one.
  void LoadData();

protected:
  void OnCreated() override;
  void OnFirstFrame() override;

private:
  engine::Routine Fetch();
  // Applies a response text to the catalogue; false (logged) when the text is not a figure list.
  bool ApplyResponse(const std::string& text);
  void Save(const std::string& text);
};

} // namespace velmora
