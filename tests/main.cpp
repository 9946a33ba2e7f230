// CTest runs each test in a process of its own; this gives that process an empty folder to work in.
#include <gmock/gmock.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScratchFolder : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        std::random_device random;
        do {
            folder_ = fs::temp_directory_path() / ("tesk-" + std::to_string(random()));
        } while (!fs::create_directory(folder_));
        fs::current_path(folder_);
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        std::error_code ignored;
        fs::current_path(folder_.parent_path());
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ScratchFolder);
    return RUN_ALL_TESTS();
}
