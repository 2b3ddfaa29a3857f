// The index of the art drawn to files for the web build: one line per sprite, in the catalogue's
// order, "name<TAB>file<TAB>pivot x<TAB>pivot y<TAB>pixels per unit". The numbers are written with
// nine significant digits, which read back as the very same floats, so a sprite's size in world
// units (and every collider made from it) is the desktop's to the bit. File names are made from
// the sprite names with only letters, digits, '-' and '.', so an index line can never point
// outside the art folder. Written by the art exporter (web/export), read by the web build's art
// (ArtFiles.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cafe::web {

struct ArtIndexEntry {
  std::string name;  // as the game asks for it: "cat/0/standard"
  std::string file;  // in the art folder: "cat.0.standard.png"
  float pivotX = 0.5f, pivotY = 0.5f;
  float pixelsPerUnit = 16;
};

// "cat/0/standard" -> "cat.0.standard.png": '/' becomes '.' (but never two in a row), anything else
// not a letter, digit or '-' becomes '_'. Different names can meet; the exporter numbers the later ones.
std::string ArtFileName(std::string_view spriteName);
bool IsPlainArtFileName(std::string_view file);  // only what ArtFileName makes; no "..", no '/'

std::string FormatArtIndexLine(const ArtIndexEntry& entry);  // without the newline
// One line; nothing, with the reason in `error`, when it is not one FormatArtIndexLine makes.
std::optional<ArtIndexEntry> ParseArtIndexLine(std::string_view line, std::string* error);

}  // namespace cafe::web
