// Fuzz target: replay files. The input is a saved replay and a recording at
// once. Checked against a plain reference each:
// - saving (SaveReplayFromRecording): done exactly when the recording holds
//   its header, its date and the frame lines asked for, and then the file
//   holds exactly the lines the reference formats; otherwise the old file
//   stays. No temporary file is left either way.
// - the header (ReadReplayHeader): the run state read in order until the
//   first number that does not read, then each value in its range; the
//   stream is left at the first frame line.
// - the scan (ScanReplayDirectory): each file's listed values read in
//   order and brought into their ranges, the rows ordered by date then
//   number, the first free number found.
//
// Seeds: a recording and a replay as the game writes them, short, damaged
// and oversized ones.
#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "game/core/game_state.h"
#include "game/core/records.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/text_io.h"
#include "game/engine/players.h"
#include "game/engine/replay.h"

namespace {

using namespace fuzz_support;

constexpr int kHeaderCount = 16;
constexpr int kSavedSlot = 5;
constexpr int kMaxFrames = 400;

int* const kHeaderFields[kHeaderCount] = {
    &playerCount,     &firstPlayer,     &pilotOfSide[0], &pilotOfSide[1], &player.shotPower[0], &player.shotPower[1],
    &player.bombs[0], &player.bombs[1], &counterFire,    &startStageIndex, &easyFlag,          &normalFlag,
    &veryHardFlag,    &extremeFlag,     &secondLoop,     &playFrame};

// ---- Saving ----

struct Recording {
  int header[kHeaderCount] = {};
  int date[2] = {};
  bool complete = false;  // header and date read
  std::string frames;     // the frame lines as the saver writes them
  int frameCount = 0;
};

Recording ReadRecording(const uint8_t* data, size_t size) {
  Recording r;
  NumberReader in(data, size);
  for (int& v : r.header)
    if (!in.Int(&v)) return r;
  if (!in.Int(&r.date[0]) || !in.Int(&r.date[1])) return r;
  r.complete = true;
  int d, b;
  while (r.frameCount < kMaxFrames + 1 && in.Int(&d) && in.Int(&b)) {
    r.frames += std::to_string(d) + " " + std::to_string(b) + "\n";
    ++r.frameCount;
  }
  return r;
}

void CheckSaving(const uint8_t* data, size_t size) {
  const fs::path dir = GameFolder() / "data";
  WriteFile(dir / "reptmp.dat", data, size);
  const char old[] = "old";
  WriteFile(dir / "replay" / "rep05.dat", reinterpret_cast<const uint8_t*>(old), 3);
  const Recording r = ReadRecording(data, size);
  // Every frame the recording holds (up to a bound), or one more.
  const int asked = std::min(r.frameCount, kMaxFrames) + static_cast<int>(size % 2);
  const int64_t score = static_cast<int64_t>(size) * 1000003;
  const int stage = static_cast<int>(size % 11);
  const int result = SaveReplayFromRecording(kSavedSlot, score, stage, asked);
  const bool expected = r.complete && r.frameCount >= asked;
  FUZZ_CHECK((result == 0) == expected, "saving %s, reference %s", result == 0 ? "done" : "refused",
             expected ? "done" : "refused");
  std::string text = old;
  if (expected) {
    text = std::to_string(score) + " " + std::to_string(stage) + " " + std::to_string(asked) + "\n";
    for (int i = 0; i < kHeaderCount; ++i) text += (i ? " " : "") + std::to_string(r.header[i]);
    text += "\n" + std::to_string(r.date[0]) + " " + std::to_string(r.date[1]) + "\n";
    size_t at = 0;
    for (int i = 0; i < asked; ++i) at = r.frames.find('\n', at) + 1;
    text += r.frames.substr(0, at);
  }
  FUZZ_CHECK(ReadText(dir / "replay" / "rep05.dat") == text, "the saved file differs from the reference");
  for (const auto& e : fs::directory_iterator(dir / "replay"))
    FUZZ_CHECK(e.path().filename().string().find(SafeWriteSuffix) == std::string::npos, "left behind: %s",
               e.path().c_str());
}

// ---- The header ----

void CheckHeader(const uint8_t* data, size_t size) {
  int header[kHeaderCount];
  for (int i = 0; i < kHeaderCount; ++i) header[i] = 3 * i - 9;  // memory before the read
  for (int i = 0; i < kHeaderCount; ++i) *kHeaderFields[i] = header[i];
  FUZZ_CHECK(OpenReplayPlayback("data\\replay\\rep00.dat"), "the replay does not open");
  ReadReplayHeader();

  NumberReader in(data, size);
  int64_t score;
  int ignored;
  bool ok = in.Int64(&score) && in.Int(&ignored) && in.Int(&ignored);
  for (int i = 0; ok && i < kHeaderCount; ++i) ok = in.Int(&header[i]);
  if (ok && in.Int(&ignored)) in.Int(&ignored);
  int& players = header[0];
  players = players <= 1 ? 1 : 2;
  header[1] = static_cast<int>(Clamp(header[1], 0, 2 - players));
  const int top[kHeaderCount] = {2, 1, 2, 2, 4, 4, 6, 6, 1, INT32_MAX, 1, 1, 1, 1, 1, 2000000000};
  for (int i = 2; i < kHeaderCount; ++i) header[i] = static_cast<int>(Clamp(header[i], 0, top[i]));
  // The difficulty flags: the first set one wins.
  for (int i = 11, set = header[10]; i < 14; set += header[i++]) header[i] = set > 0 ? 0 : header[i];
  for (int i = 0; i < kHeaderCount; ++i)
    FUZZ_CHECK(*kHeaderFields[i] == header[i], "header value %d is %d, reference %d", i + 1, *kHeaderFields[i],
               header[i]);

  // Left at the first frame line.
  int d = 0, b = 0, rd = 0, rb = 0;
  const bool read = ReadTextInt(dataFile, &d) && ReadTextInt(dataFile, &b);
  const bool reference = in.Int(&rd) && in.Int(&rb);
  FUZZ_CHECK(read == reference && (!read || (d == rd && b == rb)), "first frame line %d %d (%d), reference %d %d (%d)",
             d, b, read, rd, rb, reference);
  CloseDataFile();
}

// ---- The scan ----

struct Listed {
  int64_t score = 0;
  int stage = 0, yearMonth = 0, dayTime = 0, difficulty = 0, pilot = 0;
};

Listed ListReference(const std::string& text) {
  NumberReader in(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  Listed l;
  int frames = 0;
  int64_t h[kHeaderCount] = {};
  int v = 0;
  bool ok = in.Int64(&l.score) && in.Int(&l.stage) && in.Int(&frames);
  for (int i = 0; ok && i < kHeaderCount; ++i) ok = in.Int(&v) && (h[i] = v, true);
  if (ok && in.Int(&l.yearMonth)) in.Int(&l.dayTime);
  l.difficulty = static_cast<int>(Clamp(2 * (h[13] - h[10]) + h[12] - h[11] + 2, 0, 4));
  l.pilot = static_cast<int>(Clamp(h[1] * h[3] + (1 - h[1]) * h[2], 0, 2));
  l.stage = static_cast<int>(Clamp(l.stage, 0, 10));
  l.score = Clamp(l.score, 0, ScoreLimit);
  l.yearMonth = static_cast<int>(Clamp(l.yearMonth, 201101, 999912));
  l.dayTime = static_cast<int>(Clamp(l.dayTime, 10000, 312359));
  return l;
}

void CheckScan() {
  const int numbers[] = {0, 1, kSavedSlot};
  Listed listed[3];
  for (int i = 0; i < 3; ++i) {
    char path[32];
    MakeReplayPath(numbers[i], path, sizeof path);
    std::string host = path;
    for (char& c : host) c = c == '\\' ? '/' : c;
    listed[i] = ListReference(ReadText(GameFolder() / host));
  }
  ScanReplayDirectory();
  FUZZ_CHECK(replayFileCount == 3 && replaySaveSlot == 2, "%d files, first free %d", replayFileCount, replaySaveSlot);
  for (int row = 0; row < 3; ++row) {
    // Older first: by date, then by number.
    int i = 0;
    for (int k = 0; k < 3; ++k) {
      int older = 0;
      for (int j = 0; j < 3; ++j) {
        const Listed &a = listed[j], &b = listed[k];
        older += j != k && (a.yearMonth != b.yearMonth   ? a.yearMonth < b.yearMonth
                            : a.dayTime != b.dayTime     ? a.dayTime < b.dayTime
                                                         : j < k);
      }
      if (older == row) i = k;
    }
    const Listed& e = listed[i];
    FUZZ_CHECK(replayList.fileId[row] == numbers[i] + 1, "row %d is file %d, reference %d", row,
               replayList.fileId[row] - 1, numbers[i]);
    FUZZ_CHECK(replayList.score[row] == e.score && replayList.stageCode[row] == e.stage &&
                   replayList.dateYearMonth[row] == e.yearMonth && replayList.dateDayTime[row] == e.dayTime &&
                   replayList.difficulty[row] == e.difficulty && replayList.pilot[row] == e.pilot,
               "row %d: %" PRId64 " %d %d %d %d %d, reference %" PRId64 " %d %d %d %d %d", row, replayList.score[row],
               replayList.stageCode[row], replayList.dateYearMonth[row], replayList.dateDayTime[row],
               replayList.difficulty[row], replayList.pilot[row], e.score, e.stage, e.yearMonth, e.dayTime,
               e.difficulty, e.pilot);
  }
}

void MakeSeeds(const fs::path& dir) {
  const std::string header = "1 0 2 0 4 0 3 0 0 0 0 1 0 0 0 0";
  const std::string frames = "0 0\n1 1\n4 2\n8 0\n15 15\n";
  const std::string seeds[] = {
      header + "\n202402 091530 \n" + frames,                                  // a recording
      "123456 4 5\n" + header + "\n202402 91530\n" + frames,                 // a saved replay
      "2 1 1 2 4 4 6 6 1 0 0 0 0 1 1 2000000000\n209912 312359\n" + frames,  // two players, Extreme
      "99999999999 -3 7\n9 9 9 9 9 9 9 9 9 -9 1 1 1 1 9 -9\n999913 312360\n-1 -1\n",
      header + "\n202402\n",
      "- 1 2\n" + header,
      "0 0 0\n" + header + "\n201101 10000\n1 x\n",
      "",
  };
  WriteTextSeeds(dir, seeds);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  WriteSeeds(argc, argv, MakeSeeds);
  UseGameFolder("data/replay");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = GameFolder() / "data" / "replay";
  WriteFile(dir / "rep00.dat", data, size);
  WriteFile(dir / "rep01.dat", data, size);
  CheckSaving(data, size);
  CheckHeader(data, size);
  CheckScan();
  return 0;
}
