/*
 * Defines the special members of Services out of line, below the headers of the platform
 * interfaces, so that code creating, moving or destroying a Services is generated where those
 * interfaces are complete types.
 */
#include "platform/Services.h"

#include "platform/ARProvider.h"
#include "platform/AnalyticsEvents.h"
#include "platform/AppLifecycle.h"
#include "platform/AudioMixer.h"
#include "platform/Browser.h"
#include "platform/CameraFeed.h"
#include "platform/CloudAnchors.h"
#include "platform/CloudAuth.h"
#include "platform/CloudServices.h"
#include "platform/ContentDelivery.h"
#include "platform/DeviceClock.h"
#include "platform/DocumentDatabase.h"
#include "platform/FileStore.h"
#include "platform/Files.h"
#include "platform/FocusSource.h"
#include "platform/GallerySaver.h"
#include "platform/Haptics.h"
#include "platform/HttpClient.h"
#include "platform/ImageWriter.h"
#include "platform/Log.h"
#include "platform/Microphone.h"
#include "platform/Network.h"
#include "platform/Permissions.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/ScreenRecorder.h"
#include "platform/Settings.h"
#include "platform/ShareSheet.h"
#include "platform/SystemSettings.h"
#include "platform/TouchSource.h"
#include "platform/VideoPlayer.h"

namespace velmora::platform {

// Needs complete types too: if a member's construction throws, the members already built are
// destroyed here.
Services::Services() = default;
Services::Services(Services&&) noexcept = default;
// Assigns member by member in declaration order, not in the destructor's reverse order.
Services& Services::operator=(Services&&) noexcept = default;
// Members go in reverse order of declaration, so reordering them in the class changes which is
// destroyed first.
Services::~Services() = default;

} // namespace velmora::platform
