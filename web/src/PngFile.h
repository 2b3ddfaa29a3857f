// Reading a PNG file into straight RGBA, exactly as it was written: the web build's sprites come
// from PNG files drawn by the desktop's art code, and the art exporter reads every file back with
// this same reader to prove that the browser gets the very pixels the desktop draws (the buttons'
// alpha hit test reads them).
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace cafe::web {

// The picture, or an empty image with the reason in `error`.
engine::Image ReadPng(const std::string& path, std::string* error);

}  // namespace cafe::web
