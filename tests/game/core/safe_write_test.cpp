// Files written whole: the steps of a write in their order, a write stopped
// at each step (as a kill or a power loss would stop it), and the start's
// removal of what such a write leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/core/text_io.h"
#include "game/engine/replay.h"
#include "kit/kit_test.h"
#include "tests/support/data_dir_fixture.h"

namespace {

std::vector<int> stepsSeen;
int stopAtStep = -1;

void RecordStep(int step) { stepsSeen.push_back(step); }

// Ends the program on the spot: no buffer is flushed and nothing is cleaned
// up, as when it is killed.
void StopAtStep(int step) {
  if (step == stopAtStep) _exit(0);
}

int Write(const char* path, const std::string& text) {
  SafeWrite w;
  if (!BeginSafeWrite(&w, path)) return 0;
  std::fputs(text.c_str(), w.file);
  return EndSafeWrite(&w);
}

class SafeWriteTest : public DataDirTest {
 protected:
  void TearDown() override {
    KitTestSetWriteStepHook(nullptr);
    DataDirTest::TearDown();
  }
  std::string Temp(const std::string& relative) const { return relative + SafeWriteSuffix; }
};

TEST_F(SafeWriteTest, TheDataReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  WriteFile("data/ranking.dat", "old");
  stepsSeen.clear();
  KitTestSetWriteStepHook(RecordStep);
  ASSERT_EQ(Write("data\\ranking.dat", "new"), 1);
  const std::vector<int> expected = {KitTestWriteUnflushed, KitTestWriteSynced, KitTestWriteClosed,
                                     KitTestWriteRenamed, KitTestWriteFolderSynced};
  EXPECT_EQ(stepsSeen, expected);
  EXPECT_EQ(ReadFile("data/ranking.dat"), "new");
  EXPECT_EQ(CountEntries("data"), 1);
}

TEST_F(SafeWriteTest, AWriteStoppedAtAnyStepLeavesTheOldOrTheNewFileAndTheStartClearsTheRest) {
  // One file in each folder that is written whole.
  const struct {
    const char* gamePath;
    const char* relative;
  } files[] = {{"data\\config.dat", "data/config.dat"}, {"data\\replay\\rep07.dat", "data/replay/rep07.dat"}};
  const std::string before = "1 2 3\n", after = std::string(20000, '7') + "\n";  // more than one buffer
  for (const auto& file : files) {
    for (int step = 0; step < KitTestWriteStepCount; ++step) {
      SCOPED_TRACE(std::string(file.relative) + ", stopped at step " + std::to_string(step));
      WriteFile(file.relative, before);
      stopAtStep = step;
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        KitTestSetWriteStepHook(StopAtStep);
        Write(file.gamePath, after);
        _exit(1);  // the write was not stopped
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

      EXPECT_EQ(ReadFile(file.relative), step < KitTestWriteRenamed ? before : after);
      EXPECT_EQ(Exists(Temp(file.relative)), step < KitTestWriteRenamed);
      // The start's clearing.
      RemoveUnfinishedWrites("data");
      RemoveUnfinishedWrites(ReplayFolder);
      EXPECT_FALSE(Exists(Temp(file.relative)));
      EXPECT_EQ(ReadFile(file.relative), step < KitTestWriteRenamed ? before : after);
    }
  }
}

TEST_F(SafeWriteTest, TheClearingRemovesOnlyTheTemporaryFilesOfItsFolder) {
  const std::string stale = std::string("data/gct.dat") + SafeWriteSuffix;
  const std::string kept[] = {"data/gct.dat",
                              "data/notes.new",
                              std::string("data/ranking") + SafeWriteSuffix + ".dat",
                              std::string("data/replay/rep00.dat") + SafeWriteSuffix,  // another folder
                              std::string("save") + SafeWriteSuffix};
  WriteFile(stale, "1");
  for (const std::string& k : kept) WriteFile(k, "x");
  std::filesystem::create_directory(HostPath(std::string("data/folder") + SafeWriteSuffix));
  RemoveUnfinishedWrites("data");
  EXPECT_FALSE(Exists(stale));
  for (const std::string& k : kept) EXPECT_TRUE(Exists(k)) << k;
  EXPECT_TRUE(std::filesystem::is_directory(HostPath(std::string("data/folder") + SafeWriteSuffix)));
  RemoveUnfinishedWrites("data\\no such folder");  // nothing to do, no failure
}

}  // namespace
