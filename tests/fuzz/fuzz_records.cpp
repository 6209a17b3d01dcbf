// Fuzz target: the ranking file and the launch counter, read as the records
// screen does (ReadRankingFile) and as the boot does (LoadRankingAtBoot),
// checked against a plain reference: the numbers read in order over the
// default ranking until the first that does not read, then every field out
// of its range set to its default. A ranking written from memory (with a
// new entry or without) reads back as it was; the counter file holds the
// advanced counter.
//
// The input's first line is the counter file data\gct.dat, the rest the
// ranking file (all of it is both when it has no line end). Seeds: a
// ranking as the game writes it, short and damaged ones, counters.
#include <cinttypes>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/core/records.h"

namespace {

using namespace fuzz_support;

struct Records {
  RankingTable table;
  int64_t practice[PracticeSelectionCount][PracticeClassCount];
  int valuesRead;  // numbers read from the file
};

Records Memory() {
  Records r;
  std::memcpy(&r.table, &ranking, sizeof ranking);
  std::memcpy(r.practice, practiceHighScores, sizeof practiceHighScores);
  r.valuesRead = 0;
  return r;
}

bool ValidName(int packed) {
  if (packed < 0 || packed > 999999) return false;
  for (int i = 0; i < 3; ++i, packed /= 100) {
    const int code = packed % 100;
    if (code > 27 && code != 50 && code != 99) return false;
  }
  return true;
}

// The file read over `r`, then the ranges.
void ReadReference(const uint8_t* data, size_t size, Records* r, bool validate) {
  NumberReader in(data, size);
  RankingTable& t = r->table;
  auto read = [&](int* v) { return in.Int(v) && ++r->valuesRead; };
  auto read64 = [&](int64_t* v) { return in.Int64(v) && ++r->valuesRead; };
  bool ok = true;
  for (int c = 0; ok && c < RankingCategoryCount; ++c)
    for (int p = 0; ok && p < RankingPositionCount; ++p)
      ok = read(&t.stageCode[c][p]) && read64(&t.score[c][p]) && read(&t.pilot[c][p]) && read(&t.packedName[c][p]) &&
           read(&t.dateYearMonth[c][p]) && read(&t.dateDayTime[c][p]);
  for (int k = 0; ok && k < PracticeClassCount; ++k)
    for (int s = 0; ok && s < PracticeSelectionCount; ++s) ok = read64(&r->practice[s][k]);
  if (!validate) return;
  for (int c = 0; c < RankingCategoryCount; ++c)
    for (int p = 0; p < RankingPositionCount; ++p) {
      if (t.stageCode[c][p] < 0 || t.stageCode[c][p] > 10) t.stageCode[c][p] = 0;
      t.score[c][p] = Clamp(t.score[c][p], 0, ScoreLimit);
      if (t.pilot[c][p] < 0 || t.pilot[c][p] > 2) t.pilot[c][p] = 0;
      if (!ValidName(t.packedName[c][p])) t.packedName[c][p] = 0;
      if (t.dateYearMonth[c][p] < 201101 || t.dateYearMonth[c][p] > 999912) t.dateYearMonth[c][p] = 201101;
      if (t.dateDayTime[c][p] < 10800 || t.dateDayTime[c][p] > 312359) t.dateDayTime[c][p] = 10800;
    }
  for (auto& row : r->practice)
    for (int64_t& s : row) s = Clamp(s, 0, ScoreLimit);
}

void Check(const Records& expected, const char* when) {
  const RankingTable& t = ranking;
  const RankingTable& e = expected.table;
  for (int c = 0; c < RankingCategoryCount; ++c)
    for (int p = 0; p < RankingPositionCount; ++p) {
      FUZZ_CHECK(t.stageCode[c][p] == e.stageCode[c][p] && t.score[c][p] == e.score[c][p] &&
                     t.pilot[c][p] == e.pilot[c][p] && t.packedName[c][p] == e.packedName[c][p] &&
                     t.dateYearMonth[c][p] == e.dateYearMonth[c][p] && t.dateDayTime[c][p] == e.dateDayTime[c][p],
                 "%s: entry %d of category %d is %d %" PRId64 " %d %d %d %d, reference %d %" PRId64 " %d %d %d %d",
                 when, p, c, t.stageCode[c][p], t.score[c][p], t.pilot[c][p], t.packedName[c][p],
                 t.dateYearMonth[c][p], t.dateDayTime[c][p], e.stageCode[c][p], e.score[c][p], e.pilot[c][p],
                 e.packedName[c][p], e.dateYearMonth[c][p], e.dateDayTime[c][p]);
    }
  FUZZ_CHECK(std::memcmp(practiceHighScores, expected.practice, sizeof practiceHighScores) == 0,
             "%s: practice scores differ", when);
}

void MakeSeeds(const fs::path& dir) {
  // The default ranking as the game writes it, after each counter.
  UseGameFolder("data");
  FillDefaultRanking();
  WriteRankingFile(0, 0, 0, 0);
  const std::string written = ReadText(GameFolder() / "data" / "ranking.dat");
  const std::string seeds[] = {
      "2\n" + written,
      "0\n" + written,
      "1\n" + written.substr(0, 200),
      "-7\n" + written.substr(0, written.size() / 2) + "x" + written.substr(written.size() / 2),
      "99999999999\n11 -5 3 282828 999913 312360 4 99999999999 0 5099 201101 10800",
      "x\n1 2 1 999999 202401 011230\n",
      "2\n",
      "\n - 5",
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
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
  const size_t counterSize = end ? static_cast<size_t>(end - data) : size;
  const uint8_t* rankingData = end ? end + 1 : data;
  const size_t rankingSize = end ? size - counterSize - 1 : size;
  WriteFile(dir / "gct.dat", data, counterSize);
  WriteFile(dir / "ranking.dat", rankingData, rankingSize);

  // The records screen's read, over the default ranking.
  FillDefaultRanking();
  Records expected = Memory();
  ReadReference(rankingData, rankingSize, &expected, true);
  ReadRankingFile();
  Check(expected, "read");

  // Written and read back; a new entry takes the date of the stamp.
  const int category = static_cast<int>(size % RankingCategoryCount);
  const int position = static_cast<int>(size / RankingCategoryCount % RankingPositionCount);
  std::snprintf(dateStamp, DateStampSize, "%s", "202405 151230");
  WriteRankingFile(1, position, 0, category);
  expected.table.dateYearMonth[category][position] = 202405;
  expected.table.dateDayTime[category][position] = 151230;
  FillDefaultRanking();
  ReadRankingFile();
  Check(expected, "read back");

  // The boot: the counter read and advanced, the ranking kept or, on a first
  // launch with nothing readable, written as the default.
  WriteFile(dir / "ranking.dat", rankingData, rankingSize);
  int counter = 0;
  NumberReader(data, counterSize).Int(&counter);
  counter = static_cast<int>(Clamp(counter, 0, 2));
  FillDefaultRanking();
  Records boot = Memory();
  ReadReference(rankingData, rankingSize, &boot, true);
  const bool firstLaunch = counter == 0;
  if (firstLaunch && boot.valuesRead == 0) {
    boot = Memory();
    boot.valuesRead = 0;
  }
  launchCounter = 0;
  ranking = RankingTable{};
  LoadRankingAtBoot();
  FUZZ_CHECK(launchCounter == (counter < 2 ? counter + 1 : 2), "counter %d from %d", launchCounter, counter);
  if (counter < 2) {
    const std::string stored = ReadText(dir / "gct.dat");
    FUZZ_CHECK(stored == std::to_string(counter + 1), "counter file \"%s\" from %d", stored.c_str(), counter);
  }
  Check(boot, "boot");
  if (firstLaunch && boot.valuesRead == 0) {
    ranking = RankingTable{};
    ReadRankingFile();
    Check(boot, "the default ranking written at the first launch");
  }
  return 0;
}
