// The host's script read from a pipe while the run goes on: what has arrived
// is taken without waiting, a line split across writes comes out whole, the
// run waits only when asked, and the last line counts once the input ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "desktop/HostScriptInput.h"

namespace {

class HostScriptInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::pipe(ends_), 0); }
    void TearDown() override {
        ::close(ends_[0]);
        if (ends_[1] >= 0) ::close(ends_[1]);
    }
    void write(const std::string& text) { ASSERT_EQ(::write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    void closeInput() {
        ::close(ends_[1]);
        ends_[1] = -1;
    }
    int ends_[2] = {-1, -1};
};

TEST_F(HostScriptInputTest, TakesWhatHasArrivedAndKeepsAPartLineForLater) {
    HostScriptInput input(ends_[0]);
    std::vector<std::string> lines;
    input.pullLines(false, lines);
    EXPECT_TRUE(lines.empty()) << "nothing has arrived: no wait, no line";

    write("10 to");
    input.pullLines(false, lines);
    EXPECT_TRUE(lines.empty()) << "half a line is kept";
    write("uch 1 2\n20 dump\n30 ce");
    input.pullLines(false, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"10 touch 1 2", "20 dump"}));
    EXPECT_TRUE(input.isOpen());

    lines.clear();
    closeInput();
    input.pullLines(false, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"30 ce"})) << "the input's end completes its last line";
    EXPECT_FALSE(input.isOpen());
    lines.clear();
    input.pullLines(true, lines);
    EXPECT_TRUE(lines.empty()) << "an ended input has nothing to wait for";
}

TEST_F(HostScriptInputTest, WaitsForALineOnlyWhenAsked) {
    HostScriptInput input(ends_[0]);
    std::thread writer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        write("40 ");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        write("dump\n");
    });
    std::vector<std::string> lines;
    input.pullLines(true, lines);
    writer.join();
    EXPECT_EQ(lines, (std::vector<std::string>{"40 dump"})) << "the wait lasts until a whole line came";
}

}  // namespace
