// A digest of the whole game state: one 64-bit hash over every game table and
// shared variable (not the settings, files, images or sounds). Two runs that
// agree frame by frame give equal digests; replays and tests compare them.
// Each folder hashes its own state into the builder below; the shell's
// ComputeStateDigest (game/shell/state_digest.h) runs them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The digest builder: FNV-1a (64 bits, 8 bytes a step) over the bytes of
// the state, table by table, field by field (padding between fields is never
// read). A table is hashed through HashTable, which names its fields one by
// one and refuses to compile when a field is left out (the named fields must
// fill the table but for padding). Whoever declares a table or shared variable adds it to the
// hash of its folder.
class StateDigest {
 public:
  uint64_t Value() const { return hash_; }

  // Eight bytes a step (the tables run to megabytes and the determinism
  // tests take a digest every frame), the tail byte by byte; each step folds
  // the high half of the product back so that every input bit reaches the
  // low bits too.
  void Bytes(const void* data, std::size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      Step(word);
    }
    for (; i < size; ++i) Step(p[i]);
  }

  // Scalars and arrays of ints, int64s and Reals (no padding inside).
  template <typename... V>
  void Add(const V&... values) {
    static_assert((std::is_trivially_copyable_v<V> && ...));
    (Bytes(&values, sizeof values), ...);
  }

  // A table: every field named; the named fields must cover the table but
  // for padding (at most 4 bytes between an int array and a Real array).
  template <typename T, typename... F>
  void HashTable(const T&, const F&... fields) {
    constexpr std::size_t named = (sizeof(F) + ...);
    static_assert(named <= sizeof(T) && sizeof(T) - named < 8, "a field of the table is missing");
    Add(fields...);
  }

 private:
  void Step(uint64_t value) {
    hash_ = (hash_ ^ value) * 1099511628211ull;
    hash_ ^= hash_ >> 32;
  }

  uint64_t hash_ = 14695981039346656037ull;
};

