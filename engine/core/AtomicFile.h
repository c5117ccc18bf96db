#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside the target, are flushed
// to the disk, and only then renamed over the target. A full disk, an unwritable folder or a crash
// midway leave the old file (or none) in place, never a truncated one.

#include <cstdint>
#include <span>
#include <string>

namespace eng {

class AtomicFile {
public:
    /// Writes `bytes` to `path`; false with the reason in `error` (nothing changed at `path`).
    /// Refuses paths holding a NUL character and targets that exist but are no regular file
    /// (a device, a folder). A symbolic link at `path` is replaced by the file.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
};

} // namespace eng
