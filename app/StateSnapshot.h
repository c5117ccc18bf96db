#pragma once
// The driver's view of the running game: the sections of the state snapshot.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bastion {

/// Builds the state snapshot of the game as it is now.
nlohmann::ordered_json StateSnapshot();

/// Reads the value at a dotted path ("level.state", "units.0.hp"); null when absent.
const nlohmann::ordered_json* LookupPath(const nlohmann::ordered_json& root, const std::string& path);

} // namespace bastion
