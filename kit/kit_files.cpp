// Files: the game's '\' paths under the game's folder, found regardless of
// letter case.
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/kit_test.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace kit {

namespace {
std::string baseOverride;
void (*loadHook)(const char*) = nullptr;
bool loadedSinceTrim = false;  // a file was loaded since ReturnLoadingMemory
void (*writeStepHook)(int) = nullptr;

void NoteWriteStep(int step) {
  if (writeStepHook) writeStepHook(step);
}

// Flushes the folder holding hostPath, so that a rename in it survives a
// power loss. Best effort: some file systems cannot flush a folder, and the
// rename has happened either way.
void SyncFolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash == 0 ? 1 : slash);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string ProgramDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = '\0';
  std::string path(buf);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` regardless of case, or `name`.
std::string MatchName(const std::string& dir, const std::string& name) {
  if (Exists(dir + "/" + name)) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}
}  // namespace

std::string BaseDir() { return baseOverride.empty() ? ProgramDir() : baseOverride; }

void NoteLoad(const char* gamePath) {
  loadedSinceTrim = true;
  if (loadHook) loadHook(gamePath);
}

void ReturnLoadingMemory() {
  if (!loadedSinceTrim) return;
  loadedSinceTrim = false;
  malloc_trim(0);
}

FILE* OpenRegularFile(const std::string& hostPath, const char* mode) {
  if (!mode) return nullptr;
  const bool update = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = update ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT; break;
    case 'a': flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return nullptr;
  }
  // Without blocking: a named pipe with no writer (or no reader) would
  // otherwise hold the open forever. Nothing is truncated before the file
  // is known to be a regular one.
  const int fd = open(hostPath.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (mode[0] == 'w' && ftruncate(fd, 0) != 0)) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char fdMode[4] = {mode[0], update ? '+' : '\0', '\0', '\0'};
  FILE* file = fdopen(fd, fdMode);
  if (!file) close(fd);
  return file;
}

std::string HostPath(const char* gamePath) {
  std::string result = BaseDir();
  if (!gamePath) return result;
  std::vector<std::string> parts;
  std::string part;
  for (const char* p = gamePath;; ++p) {
    if (*p == '\\' || *p == '/' || *p == '\0') {
      // Names that would leave the game's folder are dropped.
      if (!part.empty() && part != "." && part != "..") parts.push_back(part);
      part.clear();
      if (*p == '\0') break;
    } else {
      part += *p;
    }
  }
  for (const auto& name : parts) {
    std::string match = MatchName(result, name);
    result += '/';
    result += match;
  }
  return result;
}

}  // namespace kit

using namespace kit;

FILE* KitOpenFile(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  return OpenRegularFile(HostPath(path), mode);
}

int KitRemoveFile(const char* path) {
  if (!path) return -1;
  // unlink, not remove: a folder is never deleted here.
  return unlink(HostPath(path).c_str()) == 0 ? 0 : -1;
}

int KitSyncFile(FILE* file) {
  if (!file) return -1;
  NoteWriteStep(KitTestWriteUnflushed);
  if (std::fflush(file) != 0) return -1;
  // EINVAL: a file system that keeps nothing to flush.
  if (fsync(fileno(file)) != 0 && errno != EINVAL) return -1;
  NoteWriteStep(KitTestWriteSynced);
  return 0;
}

int KitReplaceFile(const char* tempPath, const char* path) {
  if (!tempPath || !path) return -1;
  NoteWriteStep(KitTestWriteClosed);
  const std::string target = HostPath(path);
  if (std::rename(HostPath(tempPath).c_str(), target.c_str()) != 0) return -1;
  NoteWriteStep(KitTestWriteRenamed);
  SyncFolderOf(target);
  NoteWriteStep(KitTestWriteFolderSynced);
  return 0;
}

int KitRemoveFilesEndingIn(const char* folder, const char* suffix) {
  if (!folder || !suffix || !*suffix) return 0;
  const std::string dir = HostPath(folder);
  DIR* d = opendir(dir.c_str());
  if (!d) return 0;
  // The names first: the folder is not changed while it is being read.
  std::vector<std::string> names;
  const size_t n = std::strlen(suffix);
  while (dirent* e = readdir(d)) {
    const size_t length = std::strlen(e->d_name);
    if (length > n && std::strcmp(e->d_name + length - n, suffix) == 0) names.emplace_back(e->d_name);
  }
  closedir(d);
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = dir + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

int KitMakeDirectory(const char* path) {
  if (!path) return -1;
  std::string host = HostPath(path);
  if (mkdir(host.c_str(), 0755) == 0) return 0;
  struct stat st;
  return (errno == EEXIST && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 0 : -1;
}

int KitFileExists(const char* path) {
  if (!path) return 0;
  struct stat st;
  return stat(HostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

int KitHostPath(const char* path, char* out, int outSize) {
  const std::string host = HostPath(path);
  if (out && outSize > 0) std::snprintf(out, static_cast<size_t>(outSize), "%s", host.c_str());
  return static_cast<int>(host.size());
}

void KitTestSetBaseDir(const char* dir) { baseOverride = dir ? dir : ""; }

void KitTestSetLoadHook(void (*hook)(const char*)) { loadHook = hook; }

void KitTestSetWriteStepHook(void (*hook)(int step)) { writeStepHook = hook; }

int KitTestMapPath(const char* gamePath, char* out, int outSize) {
  if (!out || outSize <= 0) return -1;
  const std::string host = HostPath(gamePath);
  if (host.size() >= static_cast<size_t>(outSize)) return -1;
  std::memcpy(out, host.c_str(), host.size() + 1);
  return static_cast<int>(host.size());
}
