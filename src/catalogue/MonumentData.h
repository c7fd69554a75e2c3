#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ContentRef.h"
#include "catalogue/ExtendKnowlegeData.h"
#include "catalogue/GetInvolvedData.h"
#include "catalogue/PlaylistData.h"

namespace velmora {

class MonumentRecordReader;

// The catalogue record of one monument: everything the biography card shows or plays about it, its
// download label and its placement prompt settings. Records are authored content; at run time only
// Name, Date, Location and Description are rewritten (by the figure-list update). Strings and lists are
// never absent: a missing text is the empty string, a missing list holds no entries.
class MonumentData {
public:
  bool IsCorvane() const noexcept { return _isCorvane; }
  std::int32_t Id() const noexcept { return _id; }

  const std::string& Name() const noexcept { return _name; }
  void SetName(std::string value) { _name = std::move(value); }
  const std::string& Date() const noexcept { return _date; }
  void SetDate(std::string value) { _date = std::move(value); }
  const std::string& Location() const noexcept { return _location; }
  void SetLocation(std::string value) { _location = std::move(value); }
  const std::string& Description() const noexcept { return _description; }
  void SetDescription(std::string value) { _description = std::move(value); }

  const ImageRef& Image() const noexcept { return _image; }
  const std::string& BioLink() const noexcept { return _bioLink; }

  const std::string& ArtifactText1() const noexcept { return _artifactText1; }
  void SetArtifactText1(std::string value) { _artifactText1 = std::move(value); }
  const ImageRef& ArtifactSprite1() const noexcept { return _artifactSprite1; }
  const ImageRef& ArtifactQRCode1() const noexcept { return _artifactQRCode1; }
  const std::string& PromptText1() const noexcept { return _promptText1; }
  void SetPromptText1(std::string value) { _promptText1 = std::move(value); }
  const std::string& ArtifactLink1() const noexcept { return _artifactLink1; }
  void SetArtifactLink1(std::string value) { _artifactLink1 = std::move(value); }

  const std::string& ArtifactText2() const noexcept { return _artifactText2; }
  void SetArtifactText2(std::string value) { _artifactText2 = std::move(value); }
  const ImageRef& ArtifactSprite2() const noexcept { return _artifactSprite2; }
  const ImageRef& ArtifactQRCode2() const noexcept { return _artifactQRCode2; }
  const std::string& PromptText2() const noexcept { return _promptText2; }
  void SetPromptText2(std::string value) { _promptText2 = std::move(value); }
  const std::string& ArtifactLink2() const noexcept { return _artifactLink2; }
  void SetArtifactLink2(std::string value) { _artifactLink2 = std::move(value); }

  const std::string& ZoominText() const noexcept { return _zoominText; }
  void SetZoominText(std::string value) { _zoominText = std::move(value); }
  const std::string& FirstName() const noexcept { return _firstName; }
  void SetFirstName(std::string value) { _firstName = std::move(value); }

  const std::vector<PlaylistData>& Playlist() const noexcept { return _playlist; }
  const std::string& SpotifyLink() const noexcept { return _spotifyLink; }
  void SetSpotifyLink(std::string value) { _spotifyLink = std::move(value); }
  const std::vector<ExtendKnowlegeData>& BookKnowledge() const noexcept { return _bookKnowledge; }
  const std::vector<ExtendKnowlegeData>& PodcastKnowledge() const noexcept { return _podcastKnowledge; }
  const std::vector<ExtendKnowlegeData>& WatchKnowledge() const noexcept { return _watchKnowledge; }
  const std::vector<GetInvolvedData>& GetInvolved() const noexcept { return _getInvolvedList; }

  // Narration used when the downloaded content supplies none; may be empty.
  const ClipRef& LearnAudio() const noexcept { return _learnAudio; }
  // Built-in 3D template (content-relative path); empty when the template is downloaded.
  const std::string& Prefab() const noexcept { return _prefab; }

  // Label of the content bundle that holds the monument's template and narration ("monument07").
  std::string _assetLabelReference;
  std::string GetInvolvedTagLine;
  // Placing this monument in Gallery mode during a live event opens question _loadingPromptIndex.
  bool _isLoadingPromptAfterPlaced = false;
  std::int32_t _loadingPromptIndex = 0;

private:
  friend class MonumentRecordReader;

  bool _isCorvane = false;
  std::int32_t _id = 0;
  std::string _name;
  std::string _date;
  std::string _location;
  std::string _description;
  ImageRef _image;
  std::string _bioLink;
  std::string _artifactText1;
  ImageRef _artifactSprite1;
  ImageRef _artifactQRCode1;
  std::string _promptText1;
  std::string _artifactLink1;
  std::string _artifactText2;
  ImageRef _artifactSprite2;
  ImageRef _artifactQRCode2;
  std::string _promptText2;
  std::string _artifactLink2;
  std::string _zoominText;
  std::string _firstName;
  std::vector<PlaylistData> _playlist;
  std::string _spotifyLink;
  std::vector<ExtendKnowlegeData> _bookKnowledge;
  std::vector<ExtendKnowlegeData> _podcastKnowledge;
  std::vector<ExtendKnowlegeData> _watchKnowledge;
  std::vector<GetInvolvedData> _getInvolvedList;
  ClipRef _learnAudio;
  std::string _prefab;
};

} // namespace velmora
