#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devsim
{

// Writes `bytes` to `path` whole or not at all: into a temporary file beside it
// that replaces `path` only once complete, so a reader never finds half a file.
// On failure `path` is left as it was and `error` names what went wrong.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace devsim
