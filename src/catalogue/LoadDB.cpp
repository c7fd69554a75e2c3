/*
 * Fetches the figure list on the first frame, writes its texts into the AR content manager's
 * records and keeps the raw response on disk. OnCreated has to run first, because it turns the
 * portal setting into a request address and the bare file name into a full path. A response body
 * goes through ApplyResponse and then Save. A request that got no response goes to LoadData
 * instead, which passes the kept text through the same ApplyResponse, so both sources are parsed
 * alike.
 */
#include "catalogue/LoadDB.h"

#include "ar/ARContentManager.h"
#include "catalogue/FigureCacheFile.h"
#include "catalogue/FiguresSlim.h"
#include "engine/World.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/Settings.h"
#include "records/ServiceAddress.h"

namespace velmora {

void LoadDB::OnCreated() {
  platform::Services& services = GetWorld().Services();
  if (const auto* settings = services.settings.get()) {
    const std::string& portal = settings->Get(platform::setting::WebPortalBaseUrl);
    if (!portal.empty())
      url = JoinAddress(portal, FigureListPath) + "?" + std::string(FigureListQuery);
  }
  // Without a data folder there is nowhere to keep the list: the file steps are skipped.
  filePath = services.files ? (services.files->PersistentDataFolder() / filePath).string() : std::string();
}

void LoadDB::OnFirstFrame() {
  if (enableDatabaseFetch)
    GetFigureData();
}

void LoadDB::GetFigureData() {
  if (url.empty()) {
    GetWorld().Log().Info("Figure list: no web portal address, texts stay as authored");
    return;
  }
  // Fetch dereferences the HTTP client without testing it, so this check must come before the
  // routine starts.
  if (!GetWorld().Services().http) {
    GetWorld().Log().Info("Figure list: no HTTP client on this device");
    return;
  }
  StartRoutine(Fetch());
}

engine::Routine LoadDB::Fetch() {
  platform::Services& services = GetWorld().Services();
  engine::Completion<platform::HttpResult> answer;
  // Without a network service the request is tried anyway. The offline branch fills the completion
  // itself, so it needs no wait, and both branches meet at the same result checks.
  if (services.network && !services.network->IsReachable()) {
    // An offline phone fails the request at once with a connection error.
    answer.Callback()(
        platform::HttpResult::Failure(platform::HttpTransportStatus::NoConnection, "network unreachable"));
  } else {
    platform::HttpRequest request;
    request.url = url;
    request.headers = {{"Accept", "application/json"}};
    services.http->Send(std::move(request), answer.Callback());
    co_await engine::WaitFor(answer);
  }

  const platform::HttpResult& result = answer.Value();
  // Tested before the missing-response case, so that a cancelled request ends here and does not
  // apply the kept file.
  if (result.transport == platform::HttpTransportStatus::Cancelled)
    co_return; // the application is going
  if (!result.HasResponse()) {
    GetWorld().Log().Info("Connection Error: " + result.errorMessage + "\n Laoding from file");
    LoadData();
    co_return;
  }
  // Any answer with a body is applied, whatever its status; only a real figure list is kept.
  if (ApplyResponse(result.response.body))
    Save(result.response.body);
}

// The whole text is parsed before any record is touched, so a text that fails to parse leaves the
// catalogue unchanged.
bool LoadDB::ApplyResponse(const std::string& text) {
  std::string error;
  const auto figures = ReadFiguresSlim(text, error);
  if (!figures) {
    GetWorld().Log().Error("Figure list not applied: " + error);
    return false;
  }
  ARContentManager& content = ARContentManager::instance();
  for (const FigureData& figure : figures->body)
    content.SetMonumentData(figure);
  return true;
}

void LoadDB::Save(const std::string& text) {
  if (filePath.empty())
    return;
  std::string error;
  // A failed write is only logged, since the texts have already been applied by then.
  if (!figure_cache::Write(filePath, LocalJson{text}, error))
    GetWorld().Log().Error("Figure list not kept in " + filePath + ": " + error);
}

void LoadDB::LoadData() {
  if (filePath.empty())
    return;
  const figure_cache::ReadResult stored = figure_cache::Read(filePath);
  switch (stored.status) {
  case figure_cache::ReadStatus::Missing: GetWorld().Log().Info("no local file"); return;
  case figure_cache::ReadStatus::Corrupted:
    GetWorld().Log().Error("Figure list file " + filePath + " is corrupted (" + stored.error +
                           "); texts stay as they are");
    return;
  case figure_cache::ReadStatus::Ok: ApplyResponse(stored.value.json); return;
  }
}

} // namespace velmora
