#pragma once

#include <memory>

namespace velmora::platform {

class Log;
class Screen;
class DeviceClock;
class TouchSource;
class FocusSource;
class Permissions;
class Preferences;
class Files;
class Haptics;
class Browser;
class SystemSettings;
class AppLifecycle;
class Network;
class ARProvider;
class CloudAnchors;
class ContentDelivery;
class HttpClient;
class DocumentDatabase;
class FileStore;
class CloudServices;
class CloudAuth;
class AnalyticsEvents;
class Settings;
class AudioMixer;
class Random;
class CameraFeed;
class Microphone;
class ScreenRecorder;
class GallerySaver;
class ShareSheet;
class ImageWriter;
class VideoPlayback;

// The device services one world runs on. The world owns them; a device implementation (the simulated
// device, later a phone) builds them. A service a device does not offer stays empty and its callers skip.
// Members are destroyed in reverse order, so the log outlives every service that writes to it.
struct Services {
  Services();
  Services(Services&&) noexcept;
  Services& operator=(Services&&) noexcept;
  ~Services();

  std::unique_ptr<Log> log;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<DeviceClock> clock;
  std::unique_ptr<Permissions> permissions;
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Files> files;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<SystemSettings> systemSettings;
  std::unique_ptr<AppLifecycle> lifecycle;
  std::unique_ptr<Network> network;
  std::unique_ptr<TouchSource> touches;
  std::unique_ptr<FocusSource> focus;
  std::unique_ptr<ARProvider> ar;
  std::unique_ptr<CloudAnchors> cloudAnchors; // hosting and resolving anchors with the cloud service
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<ContentDelivery> contentDelivery;
  std::unique_ptr<DocumentDatabase> documentDatabase;
  std::unique_ptr<FileStore> fileStore;
  std::unique_ptr<Settings> settings; // the deployment's settings (addresses, store credentials)
  std::unique_ptr<CloudServices> cloud;
  std::unique_ptr<CloudAuth> auth; // anonymous sign-in to the cloud services
  std::unique_ptr<AnalyticsEvents> analytics;
  std::unique_ptr<AudioMixer> audio;      // the mixer and its decoders; empty: everything plays silently
  std::unique_ptr<Random> random;         // the device's seeded generator; empty: callers use the system's
  std::unique_ptr<CameraFeed> cameraFeed; // the drawn pictures, for screenshots and recordings
  std::unique_ptr<Microphone> microphone;
  std::unique_ptr<ScreenRecorder> screenRecorder;
  std::unique_ptr<GallerySaver> gallery;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<ImageWriter> imageWriter;
  std::unique_ptr<VideoPlayback> videoPlayback;
};

} // namespace velmora::platform
