// Fuzz target: the settings file and the key files, read by the game
// (ReadConfigFile, ReadKeyConfig1/2) and by SkarnelConfig (LoadConfigFile,
// LoadKeyConfig1/2) from the same memory. Both must hold the same values,
// and those of a plain reference: the file read as one "%d" list a line,
// then every value brought into its range. A file written from the values
// (by either program) reads back as the same values.
//
// The input is the settings file and both key files at once. Seeds: files
// as the programs write them, short, shifted, signed and oversized ones.
#include <array>
#include <cstring>

#include "fuzz_support.h"
#include "game/core/settings.h"
#include "settings_tool/tool_settings.h"

namespace {

using namespace fuzz_support;
namespace tool = skarnel_config;

// The values of the settings file, in file order, line by line.
constexpr int kValueCount = 41;
constexpr int kLineLength[4] = {17, 16, 6, 2};
static_assert(sizeof(ConfigValues) == kValueCount * sizeof(int));
using Values = std::array<int, kValueCount>;

Values ToArray(const ConfigValues& v) {
  Values a;
  std::memcpy(a.data(), &v, sizeof v);
  return a;
}

ConfigValues FromArray(const Values& a) {
  ConfigValues v;
  std::memcpy(&v, a.data(), sizeof v);
  return v;
}

// The range of each value in file order: line 1 switches but hitBoxDisplay
// 0..2, line 2 switches, line 3 lives 0..9, shot power 0..5, bombs 0..6 and
// switches, line 4 volumes 0..100.
int RangeTop(int i) {
  static const int lineTop3[6] = {9, 5, 6, 1, 1, 1};
  if (i == 11) return 2;
  if (i < 33) return 1;
  if (i < 39) return lineTop3[i - 33];
  return 100;
}

// Memory before a read: values in and out of their ranges.
Values Memory() {
  Values a;
  for (int i = 0; i < kValueCount; ++i) a[i] = (i * 7919) % 23 - 6;
  return a;
}

Values Reference(const uint8_t* data, size_t size) {
  Values v = Memory();
  NumberReader in(data, size);
  for (int line = 0, at = 0; line < 4; at += kLineLength[line++])
    for (int i = 0; i < kLineLength[line] && in.Int(&v[at + i]); ++i) {
    }
  for (int i = 0; i < kValueCount; ++i) v[i] = static_cast<int>(Clamp(v[i], 0, RangeTop(i)));
  // Difficulty flags 4..7: the first set one wins; a locked Very Hard or
  // Extreme (unlocks 17 + 12, 17 + 13) falls back to Hard (none set).
  int winner = -1;
  for (int f = 0; f < 4; ++f)
    if (v[4 + f] == 1 && winner < 0) winner = f;
  for (int f = 0; f < 4; ++f) v[4 + f] = f == winner ? 1 : 0;
  if ((winner == 2 && v[29] == 0) || (winner == 3 && v[30] == 0)) v[4 + winner] = 0;
  return v;
}

constexpr int kKeyMemory[ControlActionCount] = {4, 11, -2, 4, 3};

std::array<int, ControlActionCount> KeyReference(const uint8_t* data, size_t size) {
  std::array<int, ControlActionCount> k;
  std::memcpy(k.data(), kKeyMemory, sizeof kKeyMemory);
  NumberReader in(data, size);
  for (int a = 0; a < ControlActionCount && in.Int(&k[a]); ++a) {
  }
  for (int& b : k) b = static_cast<int>(Clamp(b, 0, 9));
  for (int a = 0; a < ControlActionCount; ++a)
    for (int b = a + 1; b < ControlActionCount; ++b)
      if (k[a] == k[b]) {
        std::memcpy(k.data(), DefaultKeyConfig, sizeof DefaultKeyConfig);
        return k;
      }
  return k;
}

void SetMemory() {
  gameConfig = FromArray(Memory());
  tool::config = FromArray(Memory());
  for (int pad = 0; pad < PadCount; ++pad) {
    std::memcpy(keyConfig[pad], kKeyMemory, sizeof kKeyMemory);
    std::memcpy(tool::keyConfig[pad], kKeyMemory, sizeof kKeyMemory);
  }
}

void CheckKeys(const int* keys, const std::array<int, ControlActionCount>& expected, const char* who) {
  for (int a = 0; a < ControlActionCount; ++a)
    FUZZ_CHECK(keys[a] == expected[a], "%s: button %d of action %d, reference %d", who, keys[a], a, expected[a]);
}

void CheckValues(const ConfigValues& read, const Values& expected, const char* who) {
  const Values got = ToArray(read);
  for (int i = 0; i < kValueCount; ++i)
    FUZZ_CHECK(got[i] == expected[i], "%s: value %d is %d, reference %d", who, i + 1, got[i], expected[i]);
}

void MakeSeeds(const fs::path& dir) {
  const char* seeds[] = {
      "0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n2 4 3 0 0 0\n0 0",
      "1 1 1 1 1 1 1 1 1 1 1 2 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n9 5 6 1 1 1\n100 100",
      "1 - 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n2 4 3 0 0 0\n90 90",
      "0 0 0 0 0 0 1 1 0 0 0 7 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0\n12 -1 40 0 0 0\n150 -3",
      "9 8 7 6 5",
      "3 3 1 7 8",
      "99999999999 -99999999999 +4 0x1 7",
      "1 0 1\r\n0\t0 0 0 x 0",
      "",
  };
  WriteTextSeeds(dir, seeds);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  UseGameFolder("data");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = GameFolder() / "data";
  WriteFile(dir / "config.dat", data, size);
  WriteFile(dir / "keycon1.dat", data, size);
  WriteFile(dir / "keycon2.dat", data, size);
  const Values expected = Reference(data, size);
  const std::array<int, ControlActionCount> keys = KeyReference(data, size);

  SetMemory();
  ReadConfigFile();
  ReadKeyConfig1();
  ReadKeyConfig2();
  tool::LoadConfigFile();
  tool::LoadKeyConfig1();
  tool::LoadKeyConfig2();
  CheckValues(gameConfig, expected, "game");
  CheckValues(tool::config, expected, "SkarnelConfig");
  for (int pad = 0; pad < PadCount; ++pad) {
    CheckKeys(keyConfig[pad], keys, "game");
    CheckKeys(tool::keyConfig[pad], keys, "SkarnelConfig");
  }

  // What one program writes, both read back as it was.
  FUZZ_CHECK(WriteConfigFile() == 1, "the game's settings write failed");
  WriteKeyConfig1();
  SetMemory();
  ReadConfigFile();
  ReadKeyConfig1();
  tool::LoadConfigFile();
  tool::LoadKeyConfig1();
  tool::LoadKeyConfig2();  // still the input
  CheckValues(gameConfig, expected, "game, the game's file");
  CheckValues(tool::config, expected, "SkarnelConfig, the game's file");
  CheckKeys(keyConfig[0], keys, "game, the game's file");
  CheckKeys(tool::keyConfig[0], keys, "SkarnelConfig, the game's file");
  FUZZ_CHECK(tool::SaveConfigFile() == 1 && tool::SaveKeyConfig2() == 1, "SkarnelConfig's write failed");
  SetMemory();
  ReadConfigFile();
  ReadKeyConfig2();
  CheckValues(gameConfig, expected, "game, SkarnelConfig's file");
  CheckKeys(keyConfig[1], keys, "game, SkarnelConfig's file");
  return 0;
}
