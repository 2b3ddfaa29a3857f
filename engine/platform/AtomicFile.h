// Durable file writes for the platform layer: write a temporary file beside the target, check every
// write, sync it, then rename it over the target and sync the folder, so a reader sees either the old
// file or the new one whole, even after a crash or a power cut. Also moving a file aside under a name
// that is not yet taken. POSIX calls only; used by FileSettings and DeviceInfo.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// writing
bool WriteAndSyncFile(const std::filesystem::path& path, std::string_view contents,
                      std::string* error);  // create/truncate, write all, fsync, close
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string* error);                        // rename(from, to), then sync the folder
bool SyncDirectory(const std::filesystem::path& directory);  // fsync the folder (false if it failed)
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* error);  // the three above, temp file "<path>.tmp"

// reading
enum class ReadResult { OK, MISSING, FAILED };
// MISSING only for "no such file"; FAILED for a file over maxBytes
ReadResult ReadWholeFile(const std::filesystem::path& path, std::string* contents, std::string* error,
                         uintmax_t maxBytes = UINTMAX_MAX);

// keeping
// to "<path>.<tag>-<UTC time>[-n]", never over an existing file; empty on failure
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag, std::string* error);

}  // namespace engine
