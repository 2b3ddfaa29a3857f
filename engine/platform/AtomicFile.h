// Durable file writes for the platform layer: write a temporary file beside the target, check every
// write, sync it, then rename it over the target and sync the folder, so a reader sees either the old
// file or the new one whole, even after a crash or a power cut. The temporary file's name carries the
// process id, so two programs saving the same file never write into one temporary file; a write that
// fails removes what it wrote. Also moving a file aside under a name that is not yet taken. POSIX
// calls only; used by FileSettings, DeviceInfo and the screenshot writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// writing (the data folder's files are the player's alone: 0600 unless asked otherwise)
inline constexpr unsigned kPrivateFile = 0600, kSharedFile = 0644;
// create anew (whatever is at the name, a link included, is removed first and never followed),
// write all, fsync, close; on failure the half-written file is removed
bool WriteAndSyncFile(const std::filesystem::path& path, std::string_view contents, std::string* error,
                      unsigned mode = kPrivateFile);
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::string* error);                        // rename(from, to), then sync the folder
bool SyncDirectory(const std::filesystem::path& directory);  // fsync the folder (false if it failed)
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error,
                         unsigned mode = kPrivateFile);  // the three above, through TemporaryPathFor(path)
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);  // "<path>.tmp-<process id>"
bool IsTemporaryFileName(std::string_view name);  // "<name>.tmp-<digits>", as TemporaryPathFor makes

// reading
enum class ReadResult { OK, MISSING, FAILED };
// MISSING only for "no such file"; FAILED for a file over maxBytes
ReadResult ReadWholeFile(const std::filesystem::path& path, std::string* contents, std::string* error,
                         uintmax_t maxBytes = UINTMAX_MAX);

// keeping
// to "<path>.<tag>-<UTC time>[-n]", never over an existing file; empty on failure
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag, std::string* error);

}  // namespace engine
