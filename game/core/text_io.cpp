/*
 * A safe write runs in order: BeginSafeWrite opens the temporary file, the caller writes to
 * w->file, and EndSafeWrite syncs and closes it, then renames it over the target or deletes it.
 * AbandonSafeWrite drops the temporary file instead. A failing step stores its errno in w->error,
 * or EIO when none was set, for the reporting helpers.
 */
#include "game/core/text_io.h"

#include <cerrno>
#include <cstring>

#include "kit/kit.h"

int BeginSafeWrite(SafeWrite* w, const char* path) {
  w->file = nullptr;
  w->error = 0;
  int n = std::snprintf(w->path, sizeof w->path, "%s", path);
  int t = std::snprintf(w->tempPath, sizeof w->tempPath, "%s%s", path, SafeWriteSuffix);
  // A path that would be cut short is refused with ENAMETOOLONG before any file opens.
  if (n < 0 || t < 0 || n >= static_cast<int>(sizeof w->path) || t >= static_cast<int>(sizeof w->tempPath)) {
    w->error = ENAMETOOLONG;
    return 0;
  }
  errno = 0;
  w->file = KitOpenFile(w->tempPath, "w");
  if (!w->file) w->error = errno != 0 ? errno : EIO;
  return w->file != nullptr;
}

int EndSafeWrite(SafeWrite* w) {
  if (!w->file) return 0;
  errno = 0;
  int ok = KitSyncFile(w->file) == 0 && !std::ferror(w->file);
  // fclose runs even after a failed sync or write, so the handle is released; ok stays 0 if any
  // step failed.
  ok = (std::fclose(w->file) == 0) && ok;
  w->file = nullptr;
  if (ok && KitReplaceFile(w->tempPath, w->path) == 0) return 1;
  w->error = errno != 0 ? errno : EIO;
  KitRemoveFile(w->tempPath);
  return 0;
}

void AbandonSafeWrite(SafeWrite* w) {
  if (!w->file) return;
  std::fclose(w->file);
  w->file = nullptr;
  KitRemoveFile(w->tempPath);
}

void RemoveUnfinishedWrites(const char* folder) { KitRemoveFilesEndingIn(folder, SafeWriteSuffix); }

void DescribeFailedWrite(const SafeWrite* w, char* out, int outSize) {
  if (outSize <= 0) return;
  char host[512];
  KitHostPath(w->path, host, sizeof host);
  std::snprintf(out, static_cast<size_t>(outSize), "could not write %s: %s", host,
                std::strerror(w->error != 0 ? w->error : EIO));
}

int ReportFailedWrite(const SafeWrite* w, int written) {
  if (written) return written;
  char line[640];
  DescribeFailedWrite(w, line, sizeof line);
  std::fprintf(stderr, "Skarnel: %s\n", line);
  return written;
}
