/*
 * Converts a figure-list response into typed figures, all or nothing. ReadFiguresSlim parses the
 * text within the input limits, finds the "body" array and passes each element to ReadFigure. The
 * first bad figure discards the whole list, and the error text names the reason.
 */
#include "catalogue/FiguresSlim.h"

#include "platform/InputLimits.h"
#include "util/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace velmora {
namespace {

using nlohmann::json;

bool ReadText(const json& figure, const char* key, std::string& out) {
  const auto found = figure.find(key);
  if (found == figure.end() || !found->is_string())
    return false;
  out = found->get<std::string>();
  return true;
}

bool ReadFigure(const json& figure, FigureData& out, std::string& error) {
  if (!figure.is_object()) {
    error = "a figure is not an object";
    return false;
  }
  const auto id = figure.find("id");
  // A missing id and one that IntegerIn does not accept as a 32-bit integer are rejected alike,
  // with the same message.
  const auto value = id == figure.end() ? std::nullopt : util::IntegerIn<std::int32_t>(*id);
  if (!value) {
    error = "a figure has no integer \"id\"";
    return false;
  }
  // Stored before the texts are read, because the error message below names the figure by this id.
  out.id = *value;
  for (const auto& [key, field] :
       {std::pair{"title", &out.title}, std::pair{"date", &out.date}, std::pair{"location", &out.location},
        std::pair{"description", &out.description}}) {
    // The key must be present and hold a string, though the string may be empty; null or a number
    // fails.
    if (!ReadText(figure, key, *field)) {
      error = "figure " + std::to_string(out.id) + " has no text \"" + key + "\"";
      return false;
    }
  }
  return true;
}

} // namespace

std::optional<FiguresSlim> ReadFiguresSlim(std::string_view text, std::string& error) {
  std::string wrong;
  const auto parsed = platform::ParseJsonInput(text, platform::limits::kFigureList, wrong);
  if (!parsed) {
    error = "the response is not JSON: " + wrong;
    return std::nullopt;
  }
  const json& document = *parsed;
  const auto body = document.is_object() ? document.find("body") : document.end();
  if (!document.is_object() || body == document.end() || !body->is_array()) {
    error = "the response has no \"body\" list";
    return std::nullopt;
  }
  FiguresSlim figures;
  const auto count = document.find("count");
  // The count is optional: if it is absent or not an integer, it stays 0 and the list is still
  // accepted.
  if (count != document.end())
    if (const auto value = util::IntegerIn<int>(*count))
      figures.count = *value;
  figures.body.reserve(body->size());
  for (const json& figure : *body) {
    FigureData data;
    // ReadFigure has already filled in the error, so it is passed on unchanged.
    if (!ReadFigure(figure, data, error))
      return std::nullopt;
    figures.body.push_back(std::move(data));
  }
  return figures;
}

} // namespace velmora
