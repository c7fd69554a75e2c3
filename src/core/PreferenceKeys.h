#pragma once

#include <string>

// Every key the application keeps in the platform's preferences, read and written only through the
// five operations (has-key, get/set int, get/set string). Flags are ints: true only when the key exists
// and holds 1. Besides these, the application version string and each monument's name (its placement
// count) are keys too.
namespace velmora::prefs {

inline constexpr const char* FinishOnBoard = "FinishOnBoard";
inline constexpr const char* GcaModeActive = "GCA_Mode_Active";
inline constexpr const char* UserHasRequestedMicPermissions = "userHasRequestedMicPermissions";
inline constexpr const char* FloatingCard = "FloatingCard";
inline constexpr const char* HowToRecordToolTipAlreadyShown = "HowToRecordToolTipAlreadyShown";
inline constexpr const char* PostPlacementToolTipAlreadyShown = "PostPlacementToolTipAlreadyShown";
inline constexpr const char* EditConfirmedToolTipAlreadyShown = "EditConfirmedToolTipAlreadyShown";
inline constexpr const char* ScanTutorialComplete = "ScanTutorialComplete";
inline constexpr const char* PlaceTutorialComplete = "PlaceTutorialComplete";
inline constexpr const char* FirstMonumentPlacedInGalleryMode = "FirstMonumentPlacedInGalleryMode";
inline constexpr const char* FirstMonumentPlacedInScanMode = "FirstMonumentPlacedInScanMode";
inline constexpr const char* LastParticipatedEvent = "LastParticipatedEvent";
inline constexpr const char* FirstTimeMonumentPlaced = "first_time_monument_placed";
inline constexpr const char* FirstTimeMonumentScanned = "first_time_monument_scanned";
inline constexpr const char* FirstTimeBioOpened = "first_time_bio_opened";
inline constexpr const char* FirstTimePortalOpened = "first_time_vevevivorurodu_opened";
inline constexpr const char* LRSAccountId = "LRSAccountId";
inline constexpr const char* LRSHomepage = "LRSHomepage";
inline constexpr const char* LRSGameId = "LRSGameId";
inline constexpr const char* LRSGameDisplay = "LRSGameDisplay";
inline constexpr const char* LRSSessionIdentifier = "LRSSessionIdentifier";
inline constexpr const char* LRSEmail = "LRSEmail";
inline constexpr const char* LRSUsernameDisplay = "LRSUsernameDisplay";
inline constexpr const char* LRSEnableUserLocation = "LRSEnableUserLocation";
inline constexpr const char* LRSActivityId = "LRSActivityId";
inline constexpr const char* LRSActivityDefinition = "LRSActivityDefinition";

// "eventPrompt{0}HasbeenAnswered" for a prompt index.
inline std::string EventPromptAnswered(int questionIndex) {
  return "eventPrompt" + std::to_string(questionIndex) + "HasbeenAnswered";
}

} // namespace velmora::prefs
