/*
 * Handles replay files: the open replay stream dataFile, the 16-value header, the scan of the
 * saved-replay folder and saving a finished recording into a numbered slot. HeaderFields gives the
 * write path (WriteReplayHeader) and the read paths (ReadReplayHeader, ReadWholeReplayHeader) one
 * list of run-state pointers, so all of them use the same field order. A recording is opened with
 * OpenReplayRecording, gets its header, then frame lines from elsewhere, and is closed with
 * CloseDataFile. SaveReplayFromRecording then reads the closed recording back and copies it under
 * a new first line into data\replay.
 */
#include "game/engine/replay.h"

#include <cinttypes>
#include <cstring>

#include "game/core/game_state.h"
#include "game/core/records.h"
#include "game/core/run_state.h"
#include "game/core/settings.h"
#include "game/core/text_io.h"
#include "game/engine/controls.h"
#include "game/engine/players.h"
#include "kit/kit.h"

FILE* dataFile = nullptr;
ReplayList replayList;
int replaySlotUsed[ReplaySlotCount];
int replayFileCount = 0;
int replaySaveSlot = -1;

namespace {

const char* const RecordingPath = "data\\reptmp.dat";
constexpr int HeaderValueCount = 16;

// Assumes lo <= hi; with lo > hi every value below lo returns lo.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The run state that a replay header holds, in the header's order.
void HeaderFields(int* fields[HeaderValueCount]) {
  // This order is the file format: moving an entry shifts every value of existing replay files
  // onto another field.
  int* const list[HeaderValueCount] = {
      &playerCount,         &firstPlayer,         &pilotOfSide[0], &pilotOfSide[1], &player.shotPower[0],
      &player.shotPower[1], &player.bombs[0],     &player.bombs[1], &counterFire,   &startStageIndex,
      &easyFlag,            &normalFlag,          &veryHardFlag,   &extremeFlag,    &secondLoop,
      &playFrame};
  for (int i = 0; i < HeaderValueCount; ++i) fields[i] = list[i];
}

// What the scan keeps of one replay file.
struct ScannedReplay {
  int64_t score;
  int stageCode;
  int frameCount;
  int header[HeaderValueCount];
  int dateYearMonth;
  int dateDayTime;
  int difficulty;  // from the header's flags
  int pilot;       // of the header's first side
};

// Reads line 1, the header and the date of an open replay file; values that
// cannot be read stay 0.
void ReadScannedReplay(FILE* f, ScannedReplay* r) {
  std::memset(r, 0, sizeof *r);
  // A failed read stops the scan here; fields not yet read keep the zero from the memset.
  if (!ReadTextInt64(f, &r->score) || !ReadTextInt(f, &r->stageCode) || !ReadTextInt(f, &r->frameCount)) return;
  for (int& v : r->header) {
    if (!ReadTextInt(f, &v)) return;
  }
  // The day-time value is read only when the year-month value was.
  if (ReadTextInt(f, &r->dateYearMonth)) ReadTextInt(f, &r->dateDayTime);
}

// Ties on both date values fall back to the file number, so no two files compare equal and each
// gets its own row.
int IsOlder(const ScannedReplay& a, int numberA, const ScannedReplay& b, int numberB) {
  if (a.dateYearMonth != b.dateYearMonth) return a.dateYearMonth < b.dateYearMonth;
  if (a.dateDayTime != b.dateDayTime) return a.dateDayTime < b.dateDayTime;
  return numberA < numberB;
}

void MakeReplayDirectory() {
  KitMakeDirectory("data");
  KitMakeDirectory(ReplayFolder);
}

}  // namespace

void MakeReplayPath(int n, char* buffer, int size) {
  if (size <= 0) return;
  // Numbers 0..9 are zero-padded to two digits: 7 gives rep07.dat, 42 gives rep42.dat.
  if (n >= 0 && n < 10) {
    std::snprintf(buffer, static_cast<size_t>(size), "data\\replay\\rep0%d.dat", n);
  } else {
    std::snprintf(buffer, static_cast<size_t>(size), "data\\replay\\rep%d.dat", n);
  }
}

void WriteReplayHeader() {
  if (!dataFile) return;
  int* fields[HeaderValueCount];
  HeaderFields(fields);
  for (int i = 0; i < HeaderValueCount; ++i) std::fprintf(dataFile, i == 0 ? "%d" : " %d", *fields[i]);
  std::fputc('\n', dataFile);
  // The date stamp goes on its own second line, which the read paths take as two integers.
  std::fprintf(dataFile, "%s \n", dateStamp);
}

void ClampReplayHeader() {
  playerCount = playerCount <= 1 ? 1 : 2;
  // With two players the upper bound is 1 - 1 = 0, so firstPlayer is forced to 0; with one player
  // it may be 0 or 1.
  firstPlayer = Clamp(firstPlayer, 0, 1 - playerCount / 2);
  for (int s = 0; s < 2; ++s) pilotOfSide[s] = Clamp(pilotOfSide[s], 0, 2);
  for (int s = 0; s < 2; ++s) player.shotPower[s] = Clamp(player.shotPower[s], 0, 4);
  for (int s = 0; s < 2; ++s) player.bombs[s] = Clamp(player.bombs[s], 0, 6);
  counterFire = Clamp(counterFire, 0, 1);
  if (startStageIndex < 0) startStageIndex = 0;
  ClampDifficultyFlags(easyFlag, normalFlag, veryHardFlag, extremeFlag);
  secondLoop = Clamp(secondLoop, 0, 1);
  playFrame = Clamp(playFrame, 0, 2000000000);
}

int ReadReplayHeader() {
  bool ok = false;
  if (dataFile) {
    int64_t score = 0;
    int ignored = 0;
    ok = ReadTextInt64(dataFile, &score) && ReadTextInt(dataFile, &ignored) && ReadTextInt(dataFile, &ignored);
    int* fields[HeaderValueCount];
    HeaderFields(fields);
    // Reading stops at the first field that fails; the fields before it keep the values just read.
    for (int i = 0; ok && i < HeaderValueCount; ++i) ok = ReadTextInt(dataFile, fields[i]);
    // The date line is skipped and does not affect the result.
    if (ok && ReadTextInt(dataFile, &ignored)) ReadTextInt(dataFile, &ignored);
  }
  // Runs even when nothing was read, so the run state always ends up within the header ranges.
  ClampReplayHeader();
  return ok ? 1 : 0;
}

int ReadWholeReplayHeader() {
  int* fields[HeaderValueCount];
  HeaderFields(fields);
  int kept[HeaderValueCount];
  // A snapshot taken before the read, so that a partial read can be rolled back.
  for (int i = 0; i < HeaderValueCount; ++i) kept[i] = *fields[i];
  if (ReadReplayHeader()) return 1;
  for (int i = 0; i < HeaderValueCount; ++i) *fields[i] = kept[i];
  ClampReplayHeader();
  return 0;
}

void ScanReplayDirectory() {
  // Static keeps 100 records off the stack; it is zeroed at the end of each scan.
  static ScannedReplay scanned[ReplaySlotCount];
  replayFileCount = 0;
  replaySaveSlot = -1;
  MakeReplayDirectory();
  char path[32];
  for (int n = 0; n < ReplaySlotCount; ++n) {
    replaySlotUsed[n] = 0;
    MakeReplayPath(n, path, sizeof path);
    FILE* f = KitOpenFile(path, "r");
    if (!f) continue;
    // Stores n + 1 so that 0 can mean no file.
    replaySlotUsed[n] = n + 1;
    ReadScannedReplay(f, &scanned[n]);
    std::fclose(f);
    ++replayFileCount;
  }
  // Stays NoFreeReplaySlot only when all 100 numbers are taken.
  replaySaveSlot = NoFreeReplaySlot;
  for (int n = 0; n < ReplaySlotCount; ++n) {
    if (replaySlotUsed[n] == 0) {
      replaySaveSlot = n;
      break;
    }
  }
  // Each file's listed values, clamped; the order is taken from the clamped
  // dates.
  for (int i = 0; i < ReplaySlotCount; ++i) {
    if (replaySlotUsed[i] == 0) continue;
    ScannedReplay& r = scanned[i];
    // The pilot of the first side and the difficulty come from the header as
    // it stands in the file; 64-bit arithmetic keeps any value defined.
    const int* h = r.header;
    int64_t first = h[1];
    // With first = 0 this gives h[2] (pilotOfSide[0]); with first = 1 it gives h[3]. Other values
    // are clamped afterwards.
    int64_t pilot = first * h[3] + (1 - first) * h[2];
    // Built from entries 10..13 (easy, normal, very hard, extreme). For example, normal alone
    // gives -1 + 2 = 1, easy alone gives -2 + 2 = 0, extreme alone gives 4, and no flag set gives
    // 2.
    int64_t difficulty = 2 * (static_cast<int64_t>(h[13]) - h[10]) + h[12] - h[11] + 2;
    r.difficulty = static_cast<int>(Clamp64(difficulty, 0, 4));
    r.pilot = static_cast<int>(Clamp64(pilot, 0, 2));
    r.stageCode = Clamp(r.stageCode, 0, 10);
    r.score = Clamp64(r.score, 0, ScoreLimit);
    r.dateYearMonth = Clamp(r.dateYearMonth, 201101, 999912);
    r.dateDayTime = Clamp(r.dateDayTime, 10000, 312359);
  }
  std::memset(&replayList, 0, sizeof replayList);
  for (int i = 0; i < ReplaySlotCount; ++i) {
    if (replaySlotUsed[i] == 0) continue;
    const ScannedReplay& r = scanned[i];
    int row = 0;
    // The row is the number of files older than this one; the tie-break on file number keeps rows
    // distinct and within 0 .. replayFileCount - 1.
    for (int k = 0; k < ReplaySlotCount; ++k) {
      if (k != i && replaySlotUsed[k] != 0 && IsOlder(scanned[k], k, r, i)) ++row;
    }
    replayList.fileId[row] = i + 1;
    replayList.difficulty[row] = r.difficulty;
    replayList.pilot[row] = r.pilot;
    replayList.stageCode[row] = r.stageCode;
    replayList.score[row] = r.score;
    replayList.dateYearMonth[row] = r.dateYearMonth;
    replayList.dateDayTime[row] = r.dateDayTime;
  }
  std::memset(scanned, 0, sizeof scanned);
}

int OpenReplayRecording() {
  CloseDataFile();
  dataFile = KitOpenFile(RecordingPath, "w");
  return dataFile != nullptr;
}

int OpenReplayPlayback(const char* path) {
  CloseDataFile();
  // Playback of a new file starts with its end-of-lines flag cleared.
  replayLinesEnded = 0;
  dataFile = KitOpenFile(path, "r");
  return dataFile != nullptr;
}

void CloseDataFile() {
  if (dataFile) std::fclose(dataFile);
  dataFile = nullptr;
}

void RemoveReplayRecording() { KitRemoveFile(RecordingPath); }

int SaveReplayFromRecording(int n, int64_t score, int stageCode, int frameCount) {
  if (n < 0 || n >= ReplaySlotCount) return -1;
  FILE* source = KitOpenFile(RecordingPath, "r");
  if (!source) return -1;
  int header[HeaderValueCount] = {};
  int date[2] = {};
  bool ok = true;
  for (int i = 0; ok && i < HeaderValueCount; ++i) ok = ReadTextInt(source, &header[i]);
  ok = ok && ReadTextInt(source, &date[0]) && ReadTextInt(source, &date[1]);
  if (!ok) {
    std::fclose(source);
    return -1;
  }
  MakeReplayDirectory();
  char path[32];
  MakeReplayPath(n, path, sizeof path);
  SafeWrite w;
  if (!BeginSafeWrite(&w, path)) {
    std::fclose(source);
    return -1;
  }
  std::fprintf(w.file, "%" PRId64 " %d %d\n", score, stageCode, frameCount);
  for (int i = 0; i < HeaderValueCount; ++i) std::fprintf(w.file, i == 0 ? "%d" : " %d", header[i]);
  std::fputc('\n', w.file);
  std::fprintf(w.file, "%d %d\n", date[0], date[1]);
  // Exactly frameCount frame lines. A recording with fewer is not saved: the
  // new file is dropped and the old file of that number stays as it was.
  int d = 0, b = 0;
  for (int i = 0; i < frameCount; ++i) {
    if (!ReadTextInt(source, &d) || !ReadTextInt(source, &b)) {
      std::fclose(source);
      // Drops the new file, so the existing replay with this number stays as it was.
      AbandonSafeWrite(&w);
      return -1;
    }
    std::fprintf(w.file, "%d %d\n", d, b);
  }
  std::fclose(source);
  // The slot's file is replaced only when EndSafeWrite succeeds; any failure there also returns
  // -1.
  return EndSafeWrite(&w) ? 0 : -1;
}
