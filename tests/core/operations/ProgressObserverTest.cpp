// Progress of the file operations through the engines' progress interface, and a stop asked
// for by the observer: the operation then undoes its steps like after any engine failure.
#include <gtest/gtest.h>

#include "OperationsFixture.h"
#include "core/FileOperations.h"
#include "core/ProgressObserver.h"

using namespace quarda;

namespace {

struct Report {
    std::uint64_t done, total;
};

class Recorder final : public ProgressObserver {
public:
    explicit Recorder(std::size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
    bool advance(std::uint64_t done, std::uint64_t total) override
    {
        reports.push_back({done, total});
        return reports.size() < stopAfter_;
    }
    std::vector<Report> reports;

private:
    std::size_t stopAfter_;
};

class ProgressObserverTest : public quarda::test::OperationsTest {
protected:
    // Several blocks of the engines' pipeline.
    const std::string contents = std::string(20 * 1024 * 1024, 'q') + "end";
};

void expectRising(const std::vector<Report>& reports)
{
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().done, 0u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].done, reports[i - 1].done);
        EXPECT_EQ(reports[i].total, reports.front().total);
    }
    EXPECT_EQ(reports.back().done, reports.back().total);
}

TEST_F(ProgressObserverTest, EncryptionAndDecryptionReportRisingProgressToTheEnd)
{
    make("big.bin", contents);
    for (const int mode : {128, 25}) {
        Recorder encrypting;
        {
            const ScopedProgressObserver observing(encrypting);
            EncryptionMode = mode;
            ASSERT_TRUE(imEncryptFile(path("big.bin"), "pw", "pw"));
        }
        expectRising(encrypting.reports);
        EXPECT_GT(encrypting.reports.back().total, contents.size());  // header and tags

        const std::string encrypted = path(mode == 25 ? "big.bin.Quarda25" : "big.bin.Quarda128");
        Recorder decrypting;
        {
            const ScopedProgressObserver observing(decrypting);
            ASSERT_TRUE(imDecryptFile(encrypted, "pw", kDeleteEncrypted, false));
        }
        expectRising(decrypting.reports);
        EXPECT_EQ(quarda::test::readFile(path("big.bin")), contents);
    }
    // Without an observer the engines report to no one (the engine object kept since holds a
    // sink that asks for the observer of the moment).
    EncryptionMode = 128;
    ASSERT_TRUE(imEncryptFile(path("big.bin"), "pw", "pw"));
}

TEST_F(ProgressObserverTest, AStopLeavesEveryFileAsItWas)
{
    make("big.bin", contents);
    const std::string encrypted = makeEncrypted("other.bin", contents, 128, "pw");
    const auto before = entries();

    Recorder stopping(2);
    const ScopedProgressObserver observing(stopping);
    EncryptionMode = 128;
    try {
        imEncryptFile(path("big.bin"), "pw", "pw");
        ADD_FAILURE() << "the encryption was not stopped";
    } catch (const EngineError& e) {
        EXPECT_TRUE(isStoppedByObserver(e)) << e.what();
    }
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(quarda::test::readFile(path("big.bin")), contents);

    for (const std::uint8_t removeMode : {kKeepEncrypted, kDeleteEncrypted}) {
        stopping.reports.clear();
        EXPECT_THROW(imDecryptFile(encrypted, "pw", removeMode, false), EngineError);
        EXPECT_EQ(entries(), before) << int(removeMode);
    }
}

}  // namespace
