// Every test program starts with its writable folder in a fresh temporary
// directory, so a test that never sets one cannot leave settings or databases
// behind in the folder it was started from. Every test starts there again:
// fixtures that point the writable folder at a folder of their own remove it
// when they end, and the next test must not write into a removed folder.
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

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

TemporaryWritableFolder* const environment = [] {
    auto* made = new TemporaryWritableFolder();
    ::testing::AddGlobalTestEnvironment(made);
    return made;
}();

class BackToTheProgramsFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (environment->folder().empty()) return;
        std::error_code ignored;
        std::filesystem::create_directories(environment->folder(), ignored);
        FileAccess::getInstance()->setWritablePath(environment->folder());
    }
};

[[maybe_unused]] const bool listenerAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BackToTheProgramsFolder());
    return true;
}();

}  // namespace
