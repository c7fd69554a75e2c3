/*
 * Compares a JSON snapshot with the values a scenario expects and reports the first mismatch.
 * CheckExpectations rejects badly started pointers, then resolves the entries one by one and hands
 * the result to CheckMatcher when the expected value is a matcher, or else compares for equality.
 * A missing value travels as a null C++ pointer, which is distinct from a JSON null that is
 * present.
 */
#include "Expectations.h"

#include <cmath>
#include <sstream>

namespace velmora::runner {

namespace {

using nlohmann::json;

const json* Resolve(const json& snapshot, const std::string& pointer) {
  try {
    const json::json_pointer p(pointer);
    if (!snapshot.contains(p))
      return nullptr;
    return &snapshot.at(p);
  } catch (const json::exception&) {
    return nullptr;
  }
}

// One foreign key makes the object a plain value: {"approx": 1, "unit": "m"} is compared
// literally, and so is {}.
bool IsMatcher(const json& value) {
  if (!value.is_object() || value.empty())
    return false;
  for (const auto& [key, item] : value.items())
    if (key != "approx" && key != "tol" && key != "contains" && key != "absent" && key != "gt" &&
        key != "lt" && key != "count")
      return false;
  return true;
}

// Strings match by substring, array entries by equality: "ab" is in "abc" but not in ["abc"].
bool Contains(const json& found, const json& wanted) {
  if (found.is_string() && wanted.is_string())
    return found.get<std::string>().find(wanted.get<std::string>()) != std::string::npos;
  if (found.is_array())
    for (const json& item : found)
      if (item == wanted)
        return true;
  return false;
}

// Conditions add up, so {"gt": 0, "lt": 10} is an open range. A missing value that was wanted
// absent ends the check at once; with "absent": false the other conditions still apply.
bool CheckMatcher(const json& matcher, const json* found, std::string& why) {
  if (matcher.contains("absent")) {
    const bool wantAbsent = matcher["absent"].get<bool>();
    if ((found == nullptr) != wantAbsent) {
      why = wantAbsent ? "expected absent" : "expected present";
      return false;
    }
    if (found == nullptr)
      return true;
  }
  if (!found) {
    why = "expected " + matcher.dump() + ", found nothing";
    return false;
  }
  if (matcher.contains("approx")) {
    // The bound is inclusive: approx 2 with tol 0.5 accepts 2.5.
    const double tol = matcher.value("tol", 1e-6);
    if (!found->is_number() || std::fabs(found->get<double>() - matcher["approx"].get<double>()) > tol) {
      why =
          "expected " + matcher["approx"].dump() + " within " + json(tol).dump() + ", found " + found->dump();
      return false;
    }
  }
  if (matcher.contains("gt") && !(found->is_number() && found->get<double>() > matcher["gt"].get<double>())) {
    why = "expected more than " + matcher["gt"].dump() + ", found " + found->dump();
    return false;
  }
  if (matcher.contains("lt") && !(found->is_number() && found->get<double>() < matcher["lt"].get<double>())) {
    why = "expected less than " + matcher["lt"].dump() + ", found " + found->dump();
    return false;
  }
  if (matcher.contains("contains") && !Contains(*found, matcher["contains"])) {
    why = "expected to contain " + matcher["contains"].dump() + ", found " + found->dump();
    return false;
  }
  if (matcher.contains("count")) {
    if (!found->is_array() || found->size() != matcher["count"].get<std::size_t>()) {
      why = "expected " + matcher["count"].dump() + " entries, found " + found->dump();
      return false;
    }
  }
  return true;
}

} // namespace

std::string PointerMistake(const json& expectations) {
  // An empty pointer is allowed and means the whole snapshot.
  for (const auto& [pointer, expected] : expectations.items())
    if (!pointer.empty() && pointer.front() != '/')
      return pointer + ": a pointer starts with \"/\" (\"/" + pointer + "\")";
  return {};
}

bool CheckExpectations(const json& expectations, const json& snapshot, std::string& failure) {
  // Has to come first: Resolve finds nothing for a malformed pointer, so {"absent": true} would
  // pass on a mere typing mistake.
  if (std::string mistake = PointerMistake(expectations); !mistake.empty()) {
    failure = std::move(mistake);
    return false;
  }
  for (const auto& [pointer, expected] : expectations.items()) {
    const json* found = Resolve(snapshot, pointer);
    std::string why;
    bool held = true;
    if (IsMatcher(expected)) {
      // A matcher operand of the wrong type, such as {"absent": "yes"}, throws in get and becomes
      // an ordinary failure.
      try {
        held = CheckMatcher(expected, found, why);
      } catch (const json::exception& e) {
        held = false;
        why = std::string("bad matcher: ") + e.what();
      }
    } else if (!found || *found != expected) {
      held = false;
      why = "expected " + expected.dump() + ", found " + (found ? found->dump() : std::string("nothing"));
    }
    if (!held) {
      failure = pointer + ": " + why;
      return false;
    }
  }
  return true;
}

std::string Seconds(double seconds) {
  std::ostringstream out;
  // Stream formatting drops trailing zeros, where std::to_string would give "300.000000".
  out << seconds << " s";
  return out.str();
}

} // namespace velmora::runner
