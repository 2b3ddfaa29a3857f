// The grid over the café floor: a rectangle of square cells, each holding one object (a PathNode
// on a café floor, a plain integer in the developer grid scene). It turns world positions into
// cell coordinates and back, and reads or writes cells behind a bounds test: a cell that does not
// exist reads as the empty value (none for objects, 0 for numbers) and ignores writes. One
// definition for every cell type. With `debug` on it also puts a text label on every cell and
// outlines the cells with development lines (GridDebug.h).
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "game/navigation/GridDebug.h"

namespace cafe {

// How a grid hands out a cell of type T: numbers by value (an absent cell reads 0), objects by
// pointer into the grid's own storage (an absent cell reads none).
template <class T>
using GridCellView = std::conditional_t<std::is_class_v<T>, T*, T>;

// Floor toward minus infinity, kept inside the integer range so that a far-off or broken position
// (a stray pointer, a NaN) still maps to some cell outside the grid instead of undefined behaviour.
inline int32_t FloorToCell(float value) {
  const double f = std::floor(static_cast<double>(value));
  if (!(f >= static_cast<double>(std::numeric_limits<int32_t>::min())))
    return std::numeric_limits<int32_t>::min();
  if (f > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(f);
}

template <class T>
class Grid {
 public:
  using View = GridCellView<T>;
  using Factory = std::function<T(Grid<T>& grid, int32_t x, int32_t y)>;

  static constexpr int32_t sortingOrderDefault = 5000;  // draw order of the developer labels

  // building
  Grid(int32_t _width, int32_t _height, float _cellSize, engine::Vector3 _originPosition,
       const Factory& createGridObject, bool _debug = false);
  Grid(const Grid&) = delete;  // cells point back at their grid
  Grid& operator=(const Grid&) = delete;

  // positions
  engine::Vector3 GetWorldPosition(int32_t x, int32_t y) const;  // lower-left corner of a cell
  void GetXY(engine::Vector3 worldPosition, int32_t& outX, int32_t& outY) const;  // no bounds test
  bool Exists(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // cells
  void SetValue(int32_t x, int32_t y, T value);  // ignored for a cell that does not exist
  void SetValue(engine::Vector3 worldPosition, T value);
  View GetGridObject(int32_t x, int32_t y);  // the empty value for a missing cell
  View GetGridObject(engine::Vector3 worldPosition);

  // size
  int32_t GetWidth() const { return width; }
  int32_t GetHeight() const { return height; }
  float GetCellSize() const { return cellSize; }
  engine::Vector3 GetOriginPosition() const { return originPosition; }
  bool IsDebug() const { return debug; }

 private:
  static std::string CellText(const T& cell);
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x) * height + y;
  }  // column by column
  void DrawDevelopmentDisplay();

  int32_t width;
  int32_t height;
  float cellSize;
  engine::Vector3 originPosition;
  std::vector<T> gridArray;               // [x, y] at x * height + y, the fill order
  std::vector<GridLabel> debugTextArray;  // one label per cell, only when debug is on
  bool debug = false;
};

// ---- definitions ----

template <class T>
Grid<T>::Grid(int32_t _width, int32_t _height, float _cellSize, engine::Vector3 _originPosition,
              const Factory& createGridObject, bool _debug)
    : width(_width < 0 ? 0 : _width),
      height(_height < 0 ? 0 : _height),
      cellSize(_cellSize),
      originPosition(_originPosition),
      debug(_debug) {
  gridArray.reserve(static_cast<size_t>(width) * height);
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) gridArray.push_back(createGridObject(*this, x, y));
  }
  if (debug) DrawDevelopmentDisplay();
}

template <class T>
engine::Vector3 Grid<T>::GetWorldPosition(int32_t x, int32_t y) const {
  return {static_cast<float>(x) * cellSize + originPosition.x,
          static_cast<float>(y) * cellSize + originPosition.y, originPosition.z};
}

template <class T>
void Grid<T>::GetXY(engine::Vector3 worldPosition, int32_t& outX, int32_t& outY) const {
  outX = FloorToCell((worldPosition.x - originPosition.x) / cellSize);
  outY = FloorToCell((worldPosition.y - originPosition.y) / cellSize);
}

template <class T>
void Grid<T>::SetValue(int32_t x, int32_t y, T value) {
  if (!Exists(x, y)) return;
  gridArray[Index(x, y)] = std::move(value);
  if (debug && !debugTextArray.empty()) debugTextArray[Index(x, y)].SetText(CellText(gridArray[Index(x, y)]));
}

template <class T>
void Grid<T>::SetValue(engine::Vector3 worldPosition, T value) {
  int32_t x, y;
  GetXY(worldPosition, x, y);
  SetValue(x, y, std::move(value));
}

template <class T>
typename Grid<T>::View Grid<T>::GetGridObject(int32_t x, int32_t y) {
  if (!Exists(x, y)) return View{};
  if constexpr (std::is_class_v<T>) {
    return &gridArray[Index(x, y)];
  } else {
    return gridArray[Index(x, y)];
  }
}

template <class T>
typename Grid<T>::View Grid<T>::GetGridObject(engine::Vector3 worldPosition) {
  int32_t x, y;
  GetXY(worldPosition, x, y);
  return GetGridObject(x, y);
}

template <class T>
std::string Grid<T>::CellText(const T& cell) {
  if constexpr (requires {
                  { cell.ToString() } -> std::convertible_to<std::string>;
                }) {
    return cell.ToString();
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(cell);
  } else {
    return {};
  }
}

template <class T>
void Grid<T>::DrawDevelopmentDisplay() {
  const engine::Color white = engine::Color::White();
  debugTextArray.reserve(gridArray.size());
  for (int32_t x = 0; x < width; ++x) {
    for (int32_t y = 0; y < height; ++y) {
      debugTextArray.push_back(
          GridDebug::CreateWorldText(CellText(gridArray[Index(x, y)]), nullptr,
                                     GetWorldPosition(x, y) + engine::Vector3{cellSize / 2, cellSize / 2, 0},
                                     20, GridDebug::White(), sortingOrderDefault));
      GridDebug::DrawLine(GetWorldPosition(x, y), GetWorldPosition(x, y + 1), white, 100000.f);
      GridDebug::DrawLine(GetWorldPosition(x, y), GetWorldPosition(x + 1, y), white, 100000.f);
    }
  }
  GridDebug::DrawLine(GetWorldPosition(0, height), GetWorldPosition(width, height), white, 100.f);
  GridDebug::DrawLine(GetWorldPosition(width, 0), GetWorldPosition(width, height), white, 100.f);
}

}  // namespace cafe
