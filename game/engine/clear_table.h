// Zeroing of whole tables: every table is a struct of plain arrays of ints
// and Reals, whose all-zero bytes are 0 and 0.0.
#pragma once

#include <cstring>
#include <type_traits>

template <typename T>
inline void ClearTable(T& table) {
  static_assert(std::is_trivially_copyable_v<T>, "tables hold plain arrays only");
  std::memset(static_cast<void*>(&table), 0, sizeof table);
}
