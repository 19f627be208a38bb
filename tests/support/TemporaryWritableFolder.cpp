// Every test program starts with its writable folder in a fresh temporary
// directory, so a test that never sets one cannot leave settings or databases
// behind in the folder it was started from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"

namespace {

class TemporaryWritableFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "q2-tests-XXXXXX").string();
        if (mkdtemp(&pattern[0]) == nullptr) return;
        folder_ = pattern;
        FileAccess::getInstance()->setWritablePath(folder_);
    }
    void TearDown() override {
        SettingsStore::getInstance()->close();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

private:
    std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TemporaryWritableFolder());

}  // namespace
