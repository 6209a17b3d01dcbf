// The kit's files: the game's '\' paths under the game's folder, names found
// regardless of letter case, atomic replacement.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "kit/kit.h"
#include "kit/kit_test.h"

namespace fs = std::filesystem;

namespace {

class KitFiles : public ::testing::Test {
 protected:
  fs::path root;  // made by the test; holds the game's folder
  fs::path base;  // the game's folder

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kitfilesXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    base = root / "game";
    KitTestSetBaseDir(base.c_str());
    fs::create_directories(base / "Data" / "Save");
    Write(base / "Data" / "Save" / "Score.DAT", "score");
  }
  void TearDown() override {
    KitTestSetBaseDir(nullptr);
    fs::remove_all(root);
  }

  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Text of a game path read through the kit; "<none>" when it cannot open.
  static std::string ReadGame(const char* path) {
    FILE* f = KitOpenFile(path, "rb");
    if (!f) return "<none>";
    std::string text;
    char buf[64];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
  }
  static void WriteGame(const char* path, const std::string& text) {
    FILE* f = KitOpenFile(path, "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // Names in a folder of the base, sorted, joined with spaces.
  std::string List(const fs::path& dir) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(base / dir)) names.insert(e.path().filename().string());
    std::string joined;
    for (const auto& n : names) joined += (joined.empty() ? "" : " ") + n;
    return joined;
  }
};

TEST_F(KitFiles, ReadsFindEveryNameRegardlessOfCase) {
  const char* paths[] = {
      "Data\\Save\\Score.DAT", "data\\save\\score.dat", "DATA\\SAVE\\SCORE.DAT", "data/save/score.dat",
      "data\\\\save\\score.dat",  // an empty name is skipped
      ".\\data\\.\\save\\score.dat",
  };
  for (const char* p : paths) EXPECT_EQ(ReadGame(p), "score") << p;
  EXPECT_EQ(KitFileExists("data\\save\\SCORE.dat"), 1);
  EXPECT_EQ(KitFileExists("data\\save\\other.dat"), 0);
  EXPECT_EQ(KitFileExists("data\\save"), 0);  // a folder is not a file
  EXPECT_EQ(ReadGame("data\\save\\other.dat"), "<none>");
  EXPECT_EQ(ReadGame("data\\missing\\score.dat"), "<none>");
}

TEST_F(KitFiles, NamesThatWouldLeaveTheGamesFolderAreDropped) {
  Write(root / "Score.DAT", "outside");
  EXPECT_EQ(ReadGame("..\\data\\save\\score.dat"), "score");
  // Dropped, not resolved: this is data\save\score.dat.
  EXPECT_EQ(ReadGame("data\\..\\save\\..\\..\\score.dat"), "score");
  EXPECT_EQ(ReadGame("..\\Score.DAT"), "<none>");
}

TEST_F(KitFiles, WritesUseExistingNamesAndKeepNewOnesAsGiven) {
  WriteGame("DATA\\save\\New.dat", "new");
  WriteGame("data\\SAVE\\score.dat", "rewritten");  // the existing file, not a second one
  EXPECT_EQ(List("Data/Save"), "New.dat Score.DAT");
  EXPECT_EQ(Read(base / "Data" / "Save" / "Score.DAT"), "rewritten");
  EXPECT_EQ(ReadGame("data\\save\\new.DAT"), "new");
  // A missing folder is not made by a write.
  EXPECT_EQ(KitOpenFile("data\\replay\\rep00.dat", "wb"), nullptr);
}

TEST_F(KitFiles, ReplaceSwapsInTheNewFileInOneStep) {
  WriteGame("data\\save\\score.tmp", "new score");
  EXPECT_EQ(KitReplaceFile("data\\save\\score.tmp", "data\\save\\score.dat"), 0);
  EXPECT_EQ(List("Data/Save"), "Score.DAT");
  EXPECT_EQ(Read(base / "Data" / "Save" / "Score.DAT"), "new score");
  // A target that does not exist yet is made with the name given.
  WriteGame("data\\save\\a.tmp", "a");
  EXPECT_EQ(KitReplaceFile("data\\save\\a.tmp", "data\\save\\Fresh.dat"), 0);
  EXPECT_EQ(List("Data/Save"), "Fresh.dat Score.DAT");
  // A missing temp file leaves the target alone.
  EXPECT_EQ(KitReplaceFile("data\\save\\gone.tmp", "data\\save\\score.dat"), -1);
  EXPECT_EQ(Read(base / "Data" / "Save" / "Score.DAT"), "new score");
}

TEST_F(KitFiles, MakeDirectoryAcceptsAnExistingFolder) {
  EXPECT_EQ(KitMakeDirectory("data\\replay"), 0);
  EXPECT_TRUE(fs::is_directory(base / "Data" / "replay"));
  EXPECT_EQ(KitMakeDirectory("data\\replay"), 0);
  EXPECT_EQ(KitMakeDirectory("DATA\\SAVE"), 0);  // found, not made a second time
  EXPECT_EQ(List("Data"), "Save replay");
  EXPECT_EQ(KitMakeDirectory("data\\save\\score.dat"), -1);  // a file is in the way
  EXPECT_EQ(KitMakeDirectory("data\\no\\such"), -1);         // no parent
}

TEST_F(KitFiles, RemoveDeletesFilesOnly) {
  EXPECT_EQ(KitRemoveFile("data\\save\\SCORE.dat"), 0);
  EXPECT_FALSE(fs::exists(base / "Data" / "Save" / "Score.DAT"));
  EXPECT_EQ(KitRemoveFile("data\\save\\score.dat"), -1);  // already gone
  EXPECT_EQ(KitRemoveFile("data\\save"), -1);             // an empty folder stays
  EXPECT_TRUE(fs::is_directory(base / "Data" / "Save"));
}

// A named pipe or a folder in place of a data file is a missing file, at
// once: for reading and writing through the file layer, and for the image
// and sound loaders' own opens.
TEST_F(KitFiles, PipesAndFoldersAreMissingFiles) {
  ASSERT_EQ(mkfifo((base / "Data" / "Save" / "Pipe.dat").c_str(), 0600), 0);
  fs::create_directories(base / "Data" / "Save" / "Folder.dat");
  KitTestSetNullVideo(1);
  KitTestUseLoopbackAudio(1);
  ASSERT_EQ(KitStart(), 0);
  for (const char* name : {"data\\save\\pipe.dat", "data\\save\\folder.dat"}) {
    SCOPED_TRACE(name);
    // Run off the test's thread: an open that blocks fails the test instead
    // of hanging it (the pipe's other end is then opened to free it).
    auto quick = [&](auto open) {
      auto result = std::async(std::launch::async, open);
      if (result.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
        ADD_FAILURE() << "blocked";
        const int fd = ::open((base / "Data" / "Save" / "Pipe.dat").c_str(), O_RDWR | O_NONBLOCK);
        result.wait();
        close(fd);
      }
      return result.get();
    };
    for (const char* mode : {"r", "rb", "w", "wb", "a", "r+"}) {
      FILE* f = quick([&] { return KitOpenFile(name, mode); });
      EXPECT_EQ(f, nullptr) << mode;
      if (f) std::fclose(f);
    }
    EXPECT_EQ(quick([&] { return KitLoadImage(name, 0); }), -1);
    EXPECT_EQ(quick([&] { return KitLoadSound(name, 3, -1); }), -1);
    EXPECT_EQ(KitFileExists(name), 0);
  }
  EXPECT_TRUE(fs::is_fifo(base / "Data" / "Save" / "Pipe.dat"));  // left as it was
  EXPECT_TRUE(fs::is_directory(base / "Data" / "Save" / "Folder.dat"));
  // A regular file opened for writing is emptied as before.
  WriteGame("data\\save\\score.dat", "x");
  EXPECT_EQ(ReadGame("data\\save\\score.dat"), "x");
  KitEnd();
  KitTestUseLoopbackAudio(0);
  KitTestSetNullVideo(0);
}

TEST_F(KitFiles, NullPathsAreRefused) {
  EXPECT_EQ(KitOpenFile(nullptr, "rb"), nullptr);
  EXPECT_EQ(KitOpenFile("data\\save\\score.dat", nullptr), nullptr);
  EXPECT_EQ(KitRemoveFile(nullptr), -1);
  EXPECT_EQ(KitReplaceFile(nullptr, "x"), -1);
  EXPECT_EQ(KitReplaceFile("x", nullptr), -1);
  EXPECT_EQ(KitMakeDirectory(nullptr), -1);
  EXPECT_EQ(KitFileExists(nullptr), 0);
}

}  // namespace
