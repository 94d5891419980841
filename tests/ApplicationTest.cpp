/*
 * Checks which per-user folder Application::DataFolder picks from HOME and XDG_DATA_HOME, and
 * compares it with SDL's own choice where the two should agree. The tests change the environment
 * of the whole process, through scoped objects that put the old values back even when an assertion
 * ends a test early.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "TestWorld.h"
#include "platform/Application.h"

namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedEnvironment {
 public:
  // A null `value` removes the variable, while "" sets it to an empty text: the cases below tell
  // the two apart. The old value is copied first, because setenv may invalidate the pointer getenv
  // returned.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

std::filesystem::path SdlPrefPath() {
  char* path = SDL_GetPrefPath("Blastpath", "blastpath");
  // SDL's path ends in a separator; parent_path drops it, so that the result can equal a path
  // written without one.
  std::filesystem::path folder = path ? std::filesystem::path(path).parent_path() : std::filesystem::path();
  SDL_free(path);
  return folder;
}

}  // namespace

// Saved progress stays where the game kept it when SDL chose the folder.
TEST(Application, PerUserDataFolderIsTheOneSdlChoseBeforeAndOwnerOnly) {
  TempFolder folder;
  const std::string home = (folder.path() / "home").string();
  const std::string dataHome = (folder.path() / "data").string();
  struct Case {
    const char* dataHome;
    bool sameAsSdl;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {nullptr, true, std::filesystem::path(home) / ".local/share/Blastpath/blastpath"},
      {dataHome.c_str(), true, std::filesystem::path(dataHome) / "Blastpath/blastpath"},
      // SDL took these literally: the root folder, or one relative to wherever the game started.
      {"", false, std::filesystem::path(home) / ".local/share/Blastpath/blastpath"},
      {"relative/data", false, std::filesystem::path(home) / ".local/share/Blastpath/blastpath"},
  };
  const ScopedEnvironment homeSet("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataHome ? c.dataHome : "unset");
    const ScopedEnvironment dataHomeSet("XDG_DATA_HOME", c.dataHome);
    std::string error;
    const std::filesystem::path chosen = Application::DataFolder(std::nullopt, error);
    EXPECT_EQ(chosen, c.expected) << error;
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    struct stat info {};
    ASSERT_EQ(stat(chosen.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // SDL is asked last because SDL_GetPrefPath creates the folder itself, which would blur the
    // checks above on who made it and with what mode.
    if (c.sameAsSdl) {
      EXPECT_EQ(SdlPrefPath(), chosen);
    }
  }
}

TEST(Application, NoPerUserDataFolderWithoutHomeIsAnError) {
  const ScopedEnvironment homeUnset("HOME", nullptr);
  const ScopedEnvironment dataHomeUnset("XDG_DATA_HOME", nullptr);
  std::string error;
  EXPECT_TRUE(Application::DataFolder(std::nullopt, error).empty());
  EXPECT_EQ(error, "no per-user data folder: neither XDG_DATA_HOME nor HOME is set");
}
