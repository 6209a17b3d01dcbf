// Replay files: the recording data\reptmp.dat, the saved replays
// data\replay\rep00.dat .. rep99.dat, the demo and tutorial replays, and the
// replay stream that stays open during a run.
#pragma once

#include <cstdint>
#include <cstdio>

// The replay stream of a run: the recording being written or the replay
// being played; null when none. The other data files are opened, read or
// written and closed by their own functions and never use it.
extern FILE* dataFile;

// The folder of the saved replays.
inline constexpr const char* ReplayFolder = "data\\replay";
constexpr int ReplaySlotCount = 100;
constexpr int NoFreeReplaySlot = 9999;

// ReplayList: the saved replays found by the last scan, oldest first; rows
// 0 .. replayFileCount - 1 valid, the others zero.
struct ReplayList {
  int fileId[ReplaySlotCount];  // file number + 1, 0 = empty row
  int difficulty[ReplaySlotCount];
  int pilot[ReplaySlotCount];
  int stageCode[ReplaySlotCount];
  int64_t score[ReplaySlotCount];
  int dateYearMonth[ReplaySlotCount];
  int dateDayTime[ReplaySlotCount];
};
extern ReplayList replayList;
extern int replaySlotUsed[ReplaySlotCount];  // n + 1 when file n exists
extern int replayFileCount;
extern int replaySaveSlot;  // 0..99, NoFreeReplaySlot, or -1 (no scan since the reset)

// The game's path of saved replay n (0..99): "data\replay\rep07.dat".
// buffer holds at least 32 characters.
void MakeReplayPath(int n, char* buffer, int size);

// Writes the recording's first two lines (header and date stamp) into
// dataFile; nothing when it is not open.
void WriteReplayHeader();
// Reads the first three lines of a replay file from dataFile into the run
// state and applies the header ranges; leaves the stream at the first frame
// line. Nothing is read when dataFile is not open (the ranges still apply).
// Returns 1 when the first two lines were read whole, else 0 (the values
// read before the fault are kept).
int ReadReplayHeader();
// As ReadReplayHeader, but a header that cannot be read whole leaves the
// run state as it was (with the ranges applied) and returns 0.
int ReadWholeReplayHeader();
// Applies the header ranges to the run state, in the header's order.
void ClampReplayHeader();
// Rebuilds the ReplayList, replaySlotUsed, replayFileCount and replaySaveSlot
// from data\replay (created when missing).
void ScanReplayDirectory();

// Opens the recording data\reptmp.dat for writing as dataFile (closing any
// stream still open). Returns 1 when it opened.
int OpenReplayRecording();
// Opens a replay file (a game path) for reading as dataFile. Returns 1 when
// it opened.
int OpenReplayPlayback(const char* path);
// Closes dataFile when it is open and clears it.
void CloseDataFile();
// Deletes the recording data\reptmp.dat.
void RemoveReplayRecording();
// Saves the closed recording as replay n (0..99): line 1 (score, stage code,
// frame count), the recording's header and date, and exactly frameCount frame
// lines. The old file of that number is replaced only once the new one is
// complete. Returns 0 when saved, -1 when nothing was written (the recording
// or the replay file could not be opened, or the recording holds fewer frame
// lines than frameCount).
int SaveReplayFromRecording(int n, int64_t score, int stageCode, int frameCount);
