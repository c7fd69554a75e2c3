// A monument or view template, read from a file as a downloaded bundle's is, then instantiated.
#include "FuzzInput.h"
#include "QuietLog.h"
#include "engine/Template.h"
#include "engine/World.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto loaded =
      velmora::engine::Template::FromFile(velmora::fuzz::WriteInput("template.json", data, size), &error);
  if (loaded.Empty()) {
    if (error.empty())
      std::abort();
    return 0;
  }
  velmora::platform::Services services;
  services.log = std::make_unique<velmora::fuzz::QuietLog>();
  velmora::engine::World world(std::move(services), velmora::engine::WorldConfig{60});
  loaded.Instantiate(world);
  world.Step();
  return 0;
}
