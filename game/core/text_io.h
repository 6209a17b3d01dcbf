// Reading and writing of the game's small text files.
#pragma once

#include <cstdint>
#include <cstdio>

// Reads one decimal integer as the "%d" conversion does: leading white
// space, an optional sign, then digits. A value beyond the type's range
// saturates. Returns 1 and stores the value, or returns 0 and leaves *out as
// it was. A failed read keeps the white space and the sign it took and
// leaves only the character that stopped it in the stream: after a
// character that cannot start a number every later read fails too, but
// after a sign alone the next read goes on with the number that follows.
int ReadTextInt(FILE* file, int* out);
int ReadTextInt64(FILE* file, int64_t* out);

// Reads up to count integers in order; stops at the first that fails.
// Returns the number read.
int ReadTextInts(FILE* file, int* const* values, int count);

// A file written whole: the text goes to a temporary file beside the target
// (its name and this suffix), which is flushed to the disk and replaces the
// target only when everything was written. A killed program or a stopped
// machine leaves the old file or the new one, and perhaps a temporary file
// that RemoveUnfinishedWrites deletes at the next start.
inline constexpr const char* SafeWriteSuffix = ".skarnel-tmp";
struct SafeWrite {
  FILE* file;
  char tempPath[64];
  char path[64];
  int error;  // the errno of the step that failed, 0 while none has
};
// Opens the temporary file of `path` (a game path). Returns 1 when it opened.
int BeginSafeWrite(SafeWrite* w, const char* path);
// Closes the temporary file and, when every write succeeded, replaces the
// target with it; otherwise removes it. Returns 1 when the target was
// replaced.
int EndSafeWrite(SafeWrite* w);
// Closes and removes the temporary file, leaving the target as it was.
void AbandonSafeWrite(SafeWrite* w);
// Deletes the temporary files of safe writes left in `folder` (a game path)
// by writes that never finished.
void RemoveUnfinishedWrites(const char* folder);
// "could not write <file>: <reason>" for a write that failed, the file named
// by its path on this machine.
void DescribeFailedWrite(const SafeWrite* w, char* out, int outSize);
// When `written` is 0, says so in one line on standard error (the program's
// name, then DescribeFailedWrite). Returns `written`.
int ReportFailedWrite(const SafeWrite* w, int written);
