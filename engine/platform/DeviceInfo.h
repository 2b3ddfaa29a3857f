// Device information for the analytics "User" parameter: a short model
// name, and a unique identifier of this installation. The identifier is 128 random bits in hex, made
// once and kept in the data directory as "device-id" (written atomically); it is never a hardware
// serial, and deleting the file makes a new one.
#pragma once

#include <string>

namespace engine {

std::string DeviceModel();             // e.g. "Linux x86_64 (ThinkPad X1 Carbon)"
std::string DeviceUniqueIdentifier();  // 32 lower-case hex digits, the same on every launch

}  // namespace engine
